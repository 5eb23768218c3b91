{ ExprCalc for Delphi and Free Pascal: the library's three interfaces with their GUIDs, the column and finding
  records, the status codes, the kinds of findings and notes, and the two exports, declared as library/uCalcIntf.h
  declares them.

    var C: ICalculator;
    begin
      CalcIntf(C);                       // a new calculator, holding one reference
      C.AddParam('rate', 42.5);
      WriteLn(C.CalcExpression('rate*8 + 12'):0:1);  // 352.0
    end;                                 // the language releases C

  Rules of the interface (the header says more for each method):
  - Texts are NUL-terminated single-byte strings (PAnsiChar): a literal passes as it is, a string variable as
    PAnsiChar(AnsiString(S)). A text returned by the calculator is its own and must not be freed.
  - No method raises. A failed evaluation returns 0 and leaves its message for GetErrorText, which is never
    cleared: ICalculatorDiagnostics.GetErrorPlace tells whether the last evaluation failed, and where.
  - One calculator serves one call at a time; distinct calculators may run on distinct threads at once.
  - The caller's floating-point settings do not change a result, and are left as they were. }
unit ExprCalc;

{$IFDEF FPC}
  {$MODE DELPHI}
{$ENDIF}

interface

{ The methods are stdcall, COM's convention on Windows and the only one on 64-bit platforms; the shared object of
  32-bit Linux would need cdecl, and is not built. }
{$IF DEFINED(CPU386) AND NOT DEFINED(MSWINDOWS)}
  {$MESSAGE ERROR 'ExprCalc: on 32-bit x86 only the Windows DLL is declared here'}
{$IFEND}

const
  {$IFDEF MSWINDOWS}
  ExprCalcLibrary = 'ExprCalc.dll';
  {$ELSE}
    {$IFDEF FPC}
  ExprCalcLibrary = 'exprcalc';  // linked as -lexprcalc; loaded at run time as its soname, libexprcalc.so.2
    {$ELSE}
  ExprCalcLibrary = 'libexprcalc.so.2';
    {$ENDIF}
  {$ENDIF}

  ExprCalcVersionMajor = 2;
  ExprCalcVersionMinor = 0;
  ExprCalcVersionPatch = 0;
  ExprCalcVersionBuild = 1;

  IID_ICalculator: TGUID = '{117E6E53-3B97-46BC-AFA7-6BA970E7E9FC}';
  IID_ICalculatorRows: TGUID = '{33BC9256-D347-4ED5-B2F5-4B0FD0C3FA04}';
  IID_ICalculatorDiagnostics: TGUID = '{05D44F29-CF33-40BB-A5B9-9131F92BAF97}';

  CALC_S_OK = HResult(0);
  CALC_S_FALSE = HResult(1);
  CALC_E_NOINTERFACE = HResult($80004002);
  CALC_E_POINTER = HResult($80004003);
  CALC_E_INVALIDARG = HResult($80070057);

  { The kinds of findings (TCalcFinding.Kind from GetFinding); a later library may add kinds, whose Text a host
    shows as it is. }
  CALC_FINDING_UNKNOWN_NAME = 1;
  CALC_FINDING_VALUE_COUNT = 2;
  CALC_FINDING_MISSING_OPERAND = 3;
  CALC_FINDING_EXTRA_ARGUMENT = 4;
  CALC_FINDING_UNCLOSED_GROUP = 5;
  CALC_FINDING_UNOPENED_GROUP = 6;
  CALC_FINDING_JOINED_BY_SPACE = 7;
  CALC_FINDING_OPERATOR_IN_NAME = 8;
  CALC_FINDING_OPERATOR_BYTE = 9;
  CALC_FINDING_COMMA_OUTSIDE = 10;
  CALC_FINDING_OPERAND_BEFORE = 11;
  CALC_FINDING_INVALID_NUMBER = 12;

  { The kinds of notes (from GetNote after Explain). }
  CALC_NOTE_DIVISOR_GUARD = 1;
  CALC_NOTE_ZERO_SNAP = 2;
  CALC_NOTE_ROUNDED_OPERAND = 3;
  CALC_NOTE_ROOT_OF_MAGNITUDE = 4;
  CALC_NOTE_EQUAL_WITHIN_TOLERANCE = 5;
  CALC_NOTE_TRUTH_OF_NUMBER = 6;
  CALC_NOTE_FACTORIAL_RANGE = 7;
  CALC_NOTE_VALUE_COUNT = 8;

type
  TCalcStatus = HResult;
  PPAnsiCharArray = ^TPAnsiCharArray;
  TPAnsiCharArray = array[0..MaxInt div SizeOf(PAnsiChar) - 1] of PAnsiChar;

  { One parameter's values over the rows of a CalculateRows call: row R reads Values[R * Stride]. Stride is
    counted in doubles and may be 0 (one value for every row) or negative. }
  TCalcColumn = record
    ParamIndex: Int32;
    Stride: Int32;
    Values: PDouble;
  end;
  PCalcColumn = ^TCalcColumn;

  { A place in the text given to SetExpression, in bytes from 0 (Length 0: the place between two bytes), what is
    there, and one sentence about it: a text of the library, valid until it is unloaded. }
  TCalcFinding = record
    Kind: Int32;
    Start: UInt32;
    Length: UInt32;
    Text: PAnsiChar;
  end;

  { The calculator. The slot order is part of the binary interface (after IUnknown's 0 to 2). }
  ICalculator = interface(IUnknown)
    ['{117E6E53-3B97-46BC-AFA7-6BA970E7E9FC}']
    procedure AddParam(Name: PAnsiChar; Value: Double); stdcall;                // slot 3
    procedure ClearParams(KeepDefaults: Boolean); stdcall;                      // slot 4
    function GetExpression: PAnsiChar; stdcall;                                 // slot 5
    procedure SetExpression(Text: PAnsiChar); stdcall;                          // slot 6
    function Calculate: Double; stdcall;                                        // slot 7
    function CalculateBool: Boolean; stdcall;                                   // slot 8
    function CalcExpression(Text: PAnsiChar): Double; stdcall;                  // slot 9
    function CalcExpressionBool(Text: PAnsiChar): Boolean; stdcall;             // slot 10
    function GetErrorText: PAnsiChar; stdcall;                                  // slot 11
  end;

  { The second interface of the same calculator: parameters by position, many rows in one call, the names an
    expression reads. QueryInterface (Supports, or "as") of either interface gives the other; both share one
    object and one reference count. }
  ICalculatorRows = interface(IUnknown)
    ['{33BC9256-D347-4ED5-B2F5-4B0FD0C3FA04}']
    function ParamIndex(Name: PAnsiChar): Int32; stdcall;                       // slot 3
    function SetParamValue(Index: Int32; Value: Double): TCalcStatus; stdcall;  // slot 4
    { Errors may be nil; otherwise it receives a pointer per row, nil for a row that succeeded. }
    function CalculateRows(RowCount: UInt32; Columns: PCalcColumn; ColumnCount: UInt32; Results: PDouble;
      Errors: PPAnsiCharArray): TCalcStatus; stdcall;                          // slot 5
    function GetNameCount: UInt32; stdcall;                                     // slot 6
    function GetName(Index: UInt32): PAnsiChar; stdcall;                        // slot 7
  end;

  { The third interface of the same calculator: the findings in an expression's text, Explain with the notes of
    the rules that shaped a value, the place of the last failure, and the library's version. }
  ICalculatorDiagnostics = interface(IUnknown)
    ['{05D44F29-CF33-40BB-A5B9-9131F92BAF97}']
    function GetFindingCount: UInt32; stdcall;                                  // slot 3
    function GetFinding(Index: UInt32; out Finding: TCalcFinding): TCalcStatus; stdcall;  // slot 4
    function Explain: Double; stdcall;                                          // slot 5
    function GetNoteCount: UInt32; stdcall;                                     // slot 6
    function GetNote(Index: UInt32; out Note: TCalcFinding): TCalcStatus; stdcall;  // slot 7
    { CALC_S_OK and the place when the last evaluation failed; CALC_S_FALSE, 0 and 0 when it did not. }
    function GetErrorPlace(out Start, Length: UInt32): TCalcStatus; stdcall;   // slot 8
    procedure GetVersion(out Major, Minor, Patch, Build: UInt32); stdcall;     // slot 9
  end;

{ Stores a new calculator, holding one reference, in Intf, and releases the interface Intf held before. A var
  parameter, not out: the library releases the old interface itself, so the compiler must not release it first. }
procedure CalcIntf(var Intf: ICalculator); stdcall; external ExprCalcLibrary name 'CalcIntf';
{ Frees the library's module-wide registry. Calculators are not affected. }
procedure ClearSingletons; stdcall; external ExprCalcLibrary name 'ClearSingletons';

implementation

end.
