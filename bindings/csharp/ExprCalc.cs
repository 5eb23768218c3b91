// ExprCalc for C#: the library's three interfaces as COM interfaces, the column and finding records, the two
// exports, and Calculator, a small IDisposable wrapper that raises exceptions for failures.
//
//     using (var calc = new ExprCalc.Calculator("rate*hours + 12")) {
//         calc["rate"] = 42.5;
//         calc["hours"] = 8;
//         Console.WriteLine(calc.Evaluate());  // 352
//     }
//
// The library is ExprCalc.dll on Windows and libexprcalc.so elsewhere (DllImport's name "exprcalc" finds both).
// One calculator serves one call at a time: give each thread a Calculator of its own.
using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;

namespace ExprCalc
{
    // The calculator. The slot order is part of the binary interface (after IUnknown's 0 to 2). Every method keeps
    // its own result ([PreserveSig]): none returns a status. A returned text is the calculator's own, read with
    // Marshal.PtrToStringAnsi and never freed, so it is declared IntPtr.
    [ComImport, Guid("117E6E53-3B97-46BC-AFA7-6BA970E7E9FC"), InterfaceType(ComInterfaceType.InterfaceIsIUnknown)]
    public interface ICalculator
    {
        [PreserveSig] void AddParam([MarshalAs(UnmanagedType.LPStr)] string name, double value);  // slot 3
        [PreserveSig] void ClearParams([MarshalAs(UnmanagedType.U1)] bool keepDefaults);  // slot 4
        [PreserveSig] IntPtr GetExpression();  // slot 5
        [PreserveSig] void SetExpression([MarshalAs(UnmanagedType.LPStr)] string text);  // slot 6
        [PreserveSig] double Calculate();  // slot 7
        [PreserveSig] [return: MarshalAs(UnmanagedType.U1)] bool CalculateBool();  // slot 8
        [PreserveSig] double CalcExpression([MarshalAs(UnmanagedType.LPStr)] string text);  // slot 9
        [PreserveSig] [return: MarshalAs(UnmanagedType.U1)]
        bool CalcExpressionBool([MarshalAs(UnmanagedType.LPStr)] string text);  // slot 10
        [PreserveSig] IntPtr GetErrorText();  // slot 11
    }

    // The second interface of the same calculator: parameters by position, many rows in one call, the names an
    // expression reads. A cast between the two interfaces is QueryInterface; they share one reference count.
    [ComImport, Guid("33BC9256-D347-4ED5-B2F5-4B0FD0C3FA04"), InterfaceType(ComInterfaceType.InterfaceIsIUnknown)]
    public interface ICalculatorRows
    {
        [PreserveSig] int ParamIndex([MarshalAs(UnmanagedType.LPStr)] string name);  // slot 3
        [PreserveSig] int SetParamValue(int index, double value);  // slot 4
        // columns: TCalcColumn[columnCount]; results: double[rowCount]; errors: IntPtr[rowCount] or zero. The
        // caller pins what they point to for the call.
        [PreserveSig]
        int CalculateRows(uint rowCount, IntPtr columns, uint columnCount, IntPtr results, IntPtr errors);  // slot 5
        [PreserveSig] uint GetNameCount();  // slot 6
        [PreserveSig] IntPtr GetName(uint index);  // slot 7
    }

    // The third interface of the same calculator: the findings in an expression's text, Explain with the notes of
    // the rules that shaped a value, the place of the last failure, and the library's version.
    [ComImport, Guid("05D44F29-CF33-40BB-A5B9-9131F92BAF97"), InterfaceType(ComInterfaceType.InterfaceIsIUnknown)]
    public interface ICalculatorDiagnostics
    {
        [PreserveSig] uint GetFindingCount();  // slot 3
        [PreserveSig] int GetFinding(uint index, out TCalcFinding finding);  // slot 4
        [PreserveSig] double Explain();  // slot 5
        [PreserveSig] uint GetNoteCount();  // slot 6
        [PreserveSig] int GetNote(uint index, out TCalcFinding note);  // slot 7
        // S_OK and the place when the last evaluation failed; S_FALSE, 0 and 0 when it did not.
        [PreserveSig] int GetErrorPlace(out uint start, out uint length);  // slot 8
        [PreserveSig] void GetVersion(out uint major, out uint minor, out uint patch, out uint build);  // slot 9
    }

    // One parameter's values over the rows of CalculateRows: row r reads Values[r * Stride], Stride counted in
    // doubles (0: one value for every row; negative: backwards). 12 bytes in a 32-bit process, 16 in a 64-bit one.
    [StructLayout(LayoutKind.Explicit)]
    public struct TCalcColumn
    {
        [FieldOffset(0)] public int ParamIndex;
        [FieldOffset(4)] public int Stride;
        [FieldOffset(8)] public IntPtr Values;
    }

    // A place in the text given to SetExpression, in bytes from 0, what is there (a FindingKind or NoteKind), and
    // one sentence about it (a text of the library). Sequential, not explicit: Text lies at 12 in a 32-bit process
    // and at 16 in a 64-bit one, where C aligns a pointer.
    [StructLayout(LayoutKind.Sequential)]
    public struct TCalcFinding
    {
        public int Kind;
        public uint Start;
        public uint Length;
        public IntPtr Text;
    }

    // What an expression does that a reader may not expect; a later library may add kinds.
    public enum FindingKind
    {
        UnknownName = 1, ValueCount = 2, MissingOperand = 3, ExtraArgument = 4, UnclosedGroup = 5, UnopenedGroup = 6,
        JoinedBySpace = 7, OperatorInName = 8, OperatorByte = 9, CommaOutside = 10, OperandBefore = 11,
        InvalidNumber = 12,
    }

    // A rule of the language that made a value differ from plain arithmetic; a later library may add kinds.
    public enum NoteKind
    {
        DivisorGuard = 1, ZeroSnap = 2, RoundedOperand = 3, RootOfMagnitude = 4, EqualWithinTolerance = 5,
        TruthOfNumber = 6, FactorialRange = 7, ValueCount = 8,
    }

    // A finding or a note as the wrapper gives it: Start and Length in characters of the expression.
    public sealed class Finding
    {
        public Finding(int kind, int start, int length, string text)
        {
            Kind = kind;
            Start = start;
            Length = length;
            Text = text;
        }

        public int Kind { get; }
        public int Start { get; }
        public int Length { get; }
        public string Text { get; }
    }

    public static class Native
    {
        public const string Library = "exprcalc";

        public static readonly Guid IID_IUnknown = new Guid("00000000-0000-0000-C000-000000000046");
        public static readonly Guid IID_ICalculator = new Guid("117E6E53-3B97-46BC-AFA7-6BA970E7E9FC");
        public static readonly Guid IID_ICalculatorRows = new Guid("33BC9256-D347-4ED5-B2F5-4B0FD0C3FA04");
        public static readonly Guid IID_ICalculatorDiagnostics = new Guid("05D44F29-CF33-40BB-A5B9-9131F92BAF97");

        public const int S_OK = 0;
        public const int S_FALSE = 1;
        public const int E_NOINTERFACE = unchecked((int)0x80004002);
        public const int E_POINTER = unchecked((int)0x80004003);
        public const int E_INVALIDARG = unchecked((int)0x80070057);

        // Stores a new calculator's ICalculator, holding one reference, in intf, and releases what intf held.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern void CalcIntf(ref IntPtr intf);

        // Frees the library's module-wide registry. Calculators are not affected.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern void ClearSingletons();
    }

    // An evaluation failed: Message is the library's own text, Start and Length the place in the expression of
    // what failed (null from a library without ICalculatorDiagnostics).
    public class ExprCalcException : Exception
    {
        public ExprCalcException(string message, string expression, int? start = null, int? length = null)
            : base(message)
        {
            Expression = expression;
            Start = start;
            Length = length;
        }

        public string Expression { get; }
        public int? Start { get; }
        public int? Length { get; }
    }

    // One calculator. Dispose releases it; any use after that raises ObjectDisposedException.
    public sealed class Calculator : IDisposable
    {
        private ICalculator calc;
        private ICalculatorRows rows;
        private ICalculatorDiagnostics diagnostics;  // null from a library older than the interface

        public Calculator(string expression = null)
        {
            IntPtr pointer = IntPtr.Zero;
            Native.CalcIntf(ref pointer);
            if (pointer == IntPtr.Zero)
                throw new OutOfMemoryException("the ExprCalc library could not make a calculator");
            try
            {
                calc = (ICalculator)Marshal.GetObjectForIUnknown(pointer);
                rows = (ICalculatorRows)calc;
                diagnostics = calc as ICalculatorDiagnostics;
            }
            finally
            {
                Marshal.Release(pointer);  // the runtime's wrapper holds the references it needs
            }
            if (expression != null) Expression = expression;
        }

        // The interfaces, for what this class does not cover.
        public ICalculator Interface => Live(calc);
        public ICalculatorRows Rows => Live(rows);
        public ICalculatorDiagnostics Diagnostics
        {
            get
            {
                Live(calc);
                if (diagnostics == null)
                    throw new NotSupportedException("this ExprCalc library has no ICalculatorDiagnostics");
                return diagnostics;
            }
        }

        // The expression exactly as last set; setting it prepares it (any text is accepted until evaluated).
        public string Expression
        {
            get => Text(Interface.GetExpression());
            set => Interface.SetExpression(value);
        }

        // The entry that the expression reads as name gets value (a new entry is appended when there is none);
        // the position, for Set(position, value) and the columns that follow.
        public int Set(string name, double value)
        {
            if (string.IsNullOrEmpty(name)) throw new ArgumentException("a parameter needs a name", nameof(name));
            int position = Rows.ParamIndex(name);
            if (position >= 0)
            {
                Rows.SetParamValue(position, value);
                return position;
            }
            Interface.AddParam(name, value);
            position = Rows.ParamIndex(name);
            if (position < 0)
                throw new OutOfMemoryException("the ExprCalc library could not add the parameter " + name);
            return position;
        }

        public void Set(int position, double value)
        {
            if (Rows.SetParamValue(position, value) != Native.S_OK)
                throw new ArgumentOutOfRangeException(nameof(position), position, "no parameter at this position");
        }

        public double this[string name] { set => Set(name, value); }

        // The position of the entry that name reads, or -1.
        public int Position(string name) => Rows.ParamIndex(name);

        public void ClearParams(bool keepDefaults) => Interface.ClearParams(keepDefaults);

        // The value of the expression; ExprCalcException with the library's message and the failure's place when the
        // evaluation fails.
        public double Evaluate()
        {
            double value = Interface.Calculate();
            if (value != 0) return value;  // a failure returns 0, so any other result (NaN too) is a success
            if (diagnostics != null)
            {
                ThrowIfFailed();
                return value;
            }
            // A library without ICalculatorDiagnostics: the one row of CalculateRows has its own message.
            double[] result = new double[1];
            IntPtr[] error = new IntPtr[1];
            CalculateRows(1, new TCalcColumn[0], result, error);
            if (error[0] != IntPtr.Zero) throw new ExprCalcException(Text(error[0]), Expression);
            return result[0];
        }

        public double Evaluate(string expression)
        {
            Expression = expression;
            return Evaluate();
        }

        // The value read as a truth value (more than 1e-10 from zero; NaN is false); ExprCalcException on failure.
        public bool EvaluateBool()
        {
            double value = Evaluate();
            return value != 0 && !double.IsNaN(value);
        }

        // One evaluation per row: row r gives each named parameter columns[name][r], an array of one value serving
        // every row (a missing parameter is added). errors, when given, receives each row's message or null.
        // The parameters keep the last row's values.
        public double[] EvaluateRows(IDictionary<string, double[]> columns, string[] errors = null)
        {
            int count = RowCount(columns);
            var table = new TCalcColumn[columns.Count];
            var pins = new List<GCHandle>();
            try
            {
                int i = 0;
                foreach (KeyValuePair<string, double[]> column in columns)
                {
                    pins.Add(GCHandle.Alloc(column.Value, GCHandleType.Pinned));
                    table[i].ParamIndex = Position(column.Key) >= 0 ? Position(column.Key) : Set(column.Key, 0);
                    table[i].Stride = column.Value.Length == count ? 1 : 0;
                    table[i].Values = pins[i].AddrOfPinnedObject();
                    ++i;
                }
                var results = new double[count];
                var messages = new IntPtr[count];
                CalculateRows(count, table, results, messages);
                if (errors != null)
                    for (int row = 0; row < count && row < errors.Length; ++row)
                        errors[row] = TextOrNull(messages[row]);
                return results;
            }
            finally
            {
                foreach (GCHandle pin in pins) pin.Free();
            }
        }

        // What the expression does that a reader may not expect, in order of place (Kind a FindingKind).
        public Finding[] Findings
        {
            get
            {
                var findings = new Finding[Diagnostics.GetFindingCount()];
                for (uint i = 0; i < findings.Length; ++i)
                {
                    Diagnostics.GetFinding(i, out TCalcFinding finding);
                    findings[i] = FindingOf(finding);
                }
                return findings;
            }
        }

        // Evaluates as Evaluate does (the same value, or the same ExprCalcException), with notes (Kind a NoteKind)
        // on each operator or function whose rule gave a value other than plain arithmetic would. Slower than
        // Evaluate: for showing a user.
        public double Explain(out Finding[] notes)
        {
            double value = Diagnostics.Explain();
            if (value == 0) ThrowIfFailed();
            notes = new Finding[Diagnostics.GetNoteCount()];
            for (uint i = 0; i < notes.Length; ++i)
            {
                Diagnostics.GetNote(i, out TCalcFinding note);
                notes[i] = FindingOf(note);
            }
            return value;
        }

        // The library's version as System.Version orders a file version: Major, Minor, Build (the header's patch)
        // and Revision (the header's build).
        public Version LibraryVersion
        {
            get
            {
                Diagnostics.GetVersion(out uint major, out uint minor, out uint patch, out uint build);
                return new Version((int)major, (int)minor, (int)patch, (int)build);
            }
        }

        // The distinct names the expression reads, in order of first appearance.
        public string[] Names
        {
            get
            {
                var names = new string[Rows.GetNameCount()];
                for (uint i = 0; i < names.Length; ++i) names[i] = Text(Rows.GetName(i));
                return names;
            }
        }

        // The names the expression reads and no parameter holds: the language skips them without a failure.
        public string[] UnknownNames => Array.FindAll(Names, name => Position(name) < 0);

        public void Dispose()
        {
            if (calc == null) return;
            Marshal.FinalReleaseComObject(calc);  // one wrapper serves both interfaces
            calc = null;
            rows = null;
            diagnostics = null;
        }

        private void ThrowIfFailed()
        {
            if (diagnostics.GetErrorPlace(out uint start, out uint length) == Native.S_OK)
                throw new ExprCalcException(Text(Interface.GetErrorText()), Expression, (int)start, (int)length);
        }

        private static Finding FindingOf(TCalcFinding entry) =>
            new Finding(entry.Kind, (int)entry.Start, (int)entry.Length, Text(entry.Text));

        private void CalculateRows(int count, TCalcColumn[] table, double[] results, IntPtr[] errors)
        {
            GCHandle tablePin = GCHandle.Alloc(table, GCHandleType.Pinned);
            GCHandle resultsPin = GCHandle.Alloc(results, GCHandleType.Pinned);
            GCHandle errorsPin = GCHandle.Alloc(errors, GCHandleType.Pinned);
            try
            {
                IntPtr columns = table.Length > 0 ? tablePin.AddrOfPinnedObject() : IntPtr.Zero;
                int status = Rows.CalculateRows((uint)count, columns, (uint)table.Length,
                                                resultsPin.AddrOfPinnedObject(), errorsPin.AddrOfPinnedObject());
                if (status != Native.S_OK)
                    throw new InvalidOperationException($"CalculateRows refused the columns (status 0x{status:X8})");
            }
            finally
            {
                errorsPin.Free();
                resultsPin.Free();
                tablePin.Free();
            }
        }

        private static int RowCount(IDictionary<string, double[]> columns)
        {
            int count = 1;
            foreach (double[] values in columns.Values)
            {
                if (values == null || values.Length == 0) throw new ArgumentException("a column holds no value");
                if (values.Length == 1) continue;
                if (count != 1 && values.Length != count) throw new ArgumentException("the columns differ in length");
                count = values.Length;
            }
            return count;
        }

        private T Live<T>(T face) where T : class
        {
            if (face == null) throw new ObjectDisposedException(nameof(Calculator));
            return face;
        }

        private static string Text(IntPtr text) => TextOrNull(text) ?? "";

        private static string TextOrNull(IntPtr text) => text == IntPtr.Zero ? null : Marshal.PtrToStringAnsi(text);
    }
}
