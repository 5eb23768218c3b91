// ExprCalc.cs against the real library: the Calculator wrapper, the COM interfaces through the runtime's wrappers,
// the reference counts seen through the raw pointer's table of methods, and the shared table of expressions (the
// file named by the first argument) with the C++ host's bits and messages. Prints one line per failure and
// "N passed, N failed".
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.InteropServices;
using ExprCalc;

static class ExprCalcTest
{
    static int passed, failed;

    static void Check(bool condition, string what)
    {
        if (condition)
        {
            ++passed;
            return;
        }
        ++failed;
        Console.WriteLine("FAILED: " + what);
    }

    static string Raises(Action action)
    {
        try
        {
            action();
        }
        catch (Exception exception)
        {
            return exception.GetType().Name + ": " + exception.Message;
        }
        return "nothing";
    }

    static long Bits(double value) => BitConverter.DoubleToInt64Bits(value);

    static void EvaluatesAndRaisesFailures()
    {
        using (var calc = new Calculator("rate*hours + 12"))
        {
            calc["rate"] = 42.5;
            int hours = calc.Set("HOURS", 8);
            Check(calc.Evaluate() == 352 && calc.Expression == "rate*hours + 12", "Evaluate gives 352");
            calc.Set(hours, 9);
            Check(calc.Evaluate() == 394.5, "a value set by position");
            Check(Raises(() => calc.Set(99, 1)).StartsWith("ArgumentOutOfRangeException"),
                  "a position outside the list");
            Check(Raises(() => calc.Evaluate("1+")) == "ExprCalcException: Error: There's no data in the Stack!",
                  "a failure raises the library's message");
            Check(calc.Evaluate("2-2") == 0, "a result of 0 after a failure is no failure");
            Check(calc.EvaluateBool() == false && new Calculator("2>1").EvaluateBool(), "EvaluateBool");
            calc.Expression = "a*b + Sqr(a) + rate";
            Check(string.Join(",", calc.Names) == "a,b,rate" && string.Join(",", calc.UnknownNames) == "a,b",
                  "Names and UnknownNames");
            calc.ClearParams(false);
            Check(calc.Position("PI") == -1 && calc.Evaluate("PI") == 0, "ClearParams(false) removes PI");
            calc.ClearParams(true);
            Check(calc.Position("INF") == 0 && calc.Evaluate("PI") == Math.PI, "ClearParams(true) brings INF and PI");
        }
        var closed = new Calculator("1");
        closed.Dispose();
        closed.Dispose();
        Check(Raises(() => closed.Evaluate()).StartsWith("ObjectDisposedException"), "a disposed calculator raises");
    }

    static void RowsInOneCall()
    {
        using (var calc = new Calculator("Ln(x) + offset"))
        {
            var errors = new string[4];
            var columns = new Dictionary<string, double[]> {
                { "x", new double[] { -1, 2, 0, 1 } }, { "offset", new double[] { 10 } } };
            double[] results = calc.EvaluateRows(columns, errors);
            Check(results[0] == 0 && errors[0] == "Invalid floating point operation", "row 0: Ln(-1) fails");
            Check(Bits(results[1]) == Bits(new Calculator().Evaluate("Ln(2)+10")) && errors[1] == null,
                  "row 1: Ln(2) + 10, bit for bit as one evaluation gives it");
            Check(results[2] == 0 && errors[2] == "Floating point division by zero", "row 2: Ln(0) fails");
            Check(results[3] == 10 && errors[3] == null, "row 3");
            Check(calc.Evaluate() == 10, "the parameters hold the last row's values");
            columns["offset"] = new double[] { 1, 2, 3 };
            Check(Raises(() => calc.EvaluateRows(columns)).StartsWith("ArgumentException"),
                  "columns of different lengths");
        }
    }

    // The raw interface pointer's own IUnknown slots (Marshal.AddRef and Release call slots 1 and 2) show the
    // references that the runtime's wrapper holds and gives back.
    static void CountsReferencesAndQueriesInterfaces()
    {
        IntPtr raw = IntPtr.Zero;
        Native.CalcIntf(ref raw);
        Check(raw != IntPtr.Zero && Marshal.AddRef(raw) == 2 && Marshal.Release(raw) == 1,
              "one reference after CalcIntf");
        var calc = (ICalculator)Marshal.GetObjectForIUnknown(raw);
        var rows = (ICalculatorRows)calc;
        calc.AddParam("x", 4);
        Check(rows.ParamIndex("X") == 2 && calc.CalcExpression("x/2") == 2, "both interfaces reach one calculator");
        Guid iid = Native.IID_ICalculatorRows;
        Check(Marshal.QueryInterface(raw, ref iid, out IntPtr rowsPointer) == Native.S_OK && rowsPointer != raw,
              "QueryInterface gives ICalculatorRows");
        iid = Native.IID_ICalculator;
        Check(Marshal.QueryInterface(rowsPointer, ref iid, out IntPtr back) == Native.S_OK && back == raw,
              "and ICalculatorRows gives back the same ICalculator");
        Marshal.Release(back);
        Marshal.Release(rowsPointer);
        iid = new Guid("117E6E53-3B97-46BC-AFA7-6BA970E7E9FD");
        Check(Marshal.QueryInterface(raw, ref iid, out IntPtr none) == Native.E_NOINTERFACE && none == IntPtr.Zero,
              "an unknown interface gives E_NOINTERFACE and zero");
        Marshal.FinalReleaseComObject(calc);
        Check(Marshal.Release(raw) == 0, "the wrapper gave back every reference it took: CalcIntf's was the last");

        var wrapped = new Calculator("1+1");
        IntPtr unknown = Marshal.GetIUnknownForObject(wrapped.Interface);  // one more reference, this test's
        wrapped.Dispose();
        Check(Marshal.Release(unknown) == 0, "Dispose gives back every reference the Calculator held");

        IntPtr replaced = IntPtr.Zero;
        Native.CalcIntf(ref replaced);
        IntPtr kept = replaced;
        Marshal.AddRef(kept);
        Native.CalcIntf(ref replaced);
        Check(replaced != kept && Marshal.Release(kept) == 0, "CalcIntf releases the interface it replaces");
        Check(Marshal.Release(replaced) == 0, "and its new one holds one reference");
    }

    static void DiagnosticsTellFindingsNotesAndPlaces()
    {
        using (var calc = new Calculator("2*(3+y"))
        {
            Finding[] findings = calc.Findings;
            Check(findings.Length == 3 && findings[2].Kind == (int)FindingKind.UnknownName && findings[2].Start == 5 &&
                  findings[2].Length == 1 && findings[2].Text != "", "the findings, the last the unknown name y");
            Check(calc.Diagnostics.GetFinding(3, out TCalcFinding none) == Native.E_INVALIDARG, "none past the last");
            ExprCalcException failure = null;
            try
            {
                calc.Evaluate("1+Ln(0)");
            }
            catch (ExprCalcException exception)
            {
                failure = exception;
            }
            Check(failure != null && failure.Start == 2 && failure.Length == 2, "a failure carries its place");
            calc.Expression = "7.6%2.5";
            Check(calc.Explain(out Finding[] notes) == 0 && notes.Length == 1 &&
                  notes[0].Kind == (int)NoteKind.RoundedOperand && notes[0].Start == 3, "Explain notes the rounding");
            Check(Raises(() => calc.Explain(out notes)) == "nothing", "a result of 0 that is no failure");
            Check(calc.LibraryVersion.Major == 2 && calc.LibraryVersion.Revision >= 1, "the library's version");
        }
    }

    static void TheSharedTableGivesTheCppHostsResults(string path)
    {
        var names = new List<string>();
        var values = new List<double>();
        int cases = 0;
        foreach (string line in File.ReadAllLines(path))
        {
            string[] fields = line.Split('\t');
            if (fields[0] == "param")
            {
                names.Add(fields[1]);
                values.Add(BitConverter.Int64BitsToDouble(long.Parse(fields[2], NumberStyles.HexNumber)));
                continue;
            }
            string text = fields[1], message = fields[3], place = fields[4] + " " + fields[5];
            long expected = long.Parse(fields[2], NumberStyles.HexNumber);
            using (var calc = new Calculator(text))
            {
                for (int i = 0; i < names.Count; ++i) calc.Interface.AddParam(names[i], values[i]);
                double value = calc.Interface.Calculate();
                string error = Marshal.PtrToStringAnsi(calc.Interface.GetErrorText());
                string raised = Raises(() => value = calc.Evaluate());
                Check(Bits(value) == expected && error == message &&
                      raised == (message == "" ? "nothing" : "ExprCalcException: " + message),
                      "table row " + text);
                calc.Diagnostics.GetErrorPlace(out uint start, out uint length);
                Check($"{start} {length}" == place, "table row " + text + ": the place " + place);
            }
            ++cases;
        }
        Check(cases > 100, "the table has its rows");
    }

    static int Main(string[] arguments)
    {
        EvaluatesAndRaisesFailures();
        RowsInOneCall();
        CountsReferencesAndQueriesInterfaces();
        DiagnosticsTellFindingsNotesAndPlaces();
        if (arguments.Length >= 1)
            TheSharedTableGivesTheCppHostsResults(arguments[0]);
        else
            Check(false, "no table of expressions was named");
        Console.WriteLine($"{passed} passed, {failed} failed");
        return failed == 0 ? 0 : 1;
    }
}
