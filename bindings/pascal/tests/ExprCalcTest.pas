{ The ExprCalc unit against the real library: evaluations, parameters, rows, the failure paths, reference counts and
  QueryInterface between the interfaces, and the shared table of expressions (the file named by the first
  argument) with the C++ host's bits and messages. Prints one line per failure and "N passed, N failed". }
program ExprCalcTest;

{$MODE DELPHI}

uses
  SysUtils, Classes, ExprCalc;

var
  Passed: Integer = 0;
  Failed: Integer = 0;

procedure Check(Condition: Boolean; const What: string);
begin
  if Condition then
    Inc(Passed)
  else
  begin
    Inc(Failed);
    WriteLn('FAILED: ', What);
  end;
end;

function BitsOf(Value: Double): UInt64;
begin
  Move(Value, Result, SizeOf(Result));
end;

{ Pi rounded to a double, as the library holds it (Free Pascal's Pi is Extended where the platform has it). }
function PiAsDouble: Double;
begin
  Result := Pi;
end;

function NewCalculator: ICalculator;
begin
  Result := nil;
  CalcIntf(Result);
end;

procedure EvaluatesAndKeepsTheText;
var
  C: ICalculator;
begin
  C := NewCalculator;
  C.AddParam('rate', 42.5);
  C.AddParam('hours', 8);
  Check(C.CalcExpression('rate*hours + 12') = 352, 'CalcExpression gives 352');
  Check(StrPas(C.GetExpression) = 'rate*hours + 12', 'GetExpression gives the text set');
  Check(C.CalcExpressionBool('RATE > 40'), 'names are found case-insensitively');
  C.SetExpression('hours/2');
  Check((C.Calculate = 4) and C.CalculateBool, 'SetExpression, Calculate and CalculateBool');
  Check(StrPas(C.GetErrorText) = '', 'no error before a failure');
  C.SetExpression(nil);
  Check((StrPas(C.GetExpression) = '') and (C.Calculate = 0), 'a nil text is the empty text');
end;

procedure FailuresLeaveTheirMessage;
var
  C: ICalculator;
begin
  C := NewCalculator;
  Check(C.CalcExpression('1+') = 0, 'a failure gives 0');
  Check(StrPas(C.GetErrorText) = 'Error: There''s no data in the Stack!', 'a failure leaves its message');
  Check(not C.CalcExpressionBool('Ln(0)'), 'a failed truth value is false');
  Check(StrPas(C.GetErrorText) = 'Floating point division by zero', 'the next failure replaces the message');
  Check(C.CalcExpression('2*3') = 6, 'a success after it');
  Check(StrPas(C.GetErrorText) = 'Floating point division by zero', 'the message is never cleared');
end;

procedure ParametersByNameAndPosition;
var
  C: ICalculator;
  R: ICalculatorRows;
begin
  C := NewCalculator;
  R := C as ICalculatorRows;
  Check((R.ParamIndex('inf') = 0) and (R.ParamIndex('PI') = 1), 'INF and PI come first');
  C.AddParam('x', 2);
  Check(R.ParamIndex('X') = 2, 'an added name is found at its position');
  Check(R.SetParamValue(2, 5) = CALC_S_OK, 'SetParamValue at a position');
  Check(C.CalcExpression('x*2') = 10, 'the new value is read');
  Check(R.SetParamValue(3, 1) = CALC_E_INVALIDARG, 'a position outside the list');
  Check((R.ParamIndex('') = -1) and (R.ParamIndex(nil) = -1) and (R.ParamIndex('y') = -1), 'names not found');
  C.ClearParams(False);
  Check((C.CalcExpression('PI') = 0) and (R.ParamIndex('PI') = -1), 'ClearParams(False) removes PI');
  C.ClearParams(True);
  Check(C.CalcExpression('PI') = PiAsDouble, 'ClearParams(True) brings PI back');
  C.SetExpression('a + b*a + Sqr(c)');
  Check(R.GetNameCount = 3, 'the names an expression reads');
  Check((StrPas(R.GetName(0)) = 'a') and (StrPas(R.GetName(2)) = 'c') and (R.GetName(3) = nil),
    'GetName in order of first appearance, nil past the end');
end;

procedure RowsInOneCall;
var
  C: ICalculator;
  R: ICalculatorRows;
  X: array[0..3] of Double = (1, 0, 2, -1);
  Offset: Double = 10;
  Columns: array[0..1] of TCalcColumn;
  Results: array[0..3] of Double;
  Errors: array[0..3] of PAnsiChar;
begin
  C := NewCalculator;
  R := C as ICalculatorRows;
  C.AddParam('x', 0);
  C.AddParam('offset', 0);
  C.SetExpression('Ln(x) + offset');
  Columns[0].ParamIndex := R.ParamIndex('x');
  Columns[0].Stride := -1;  // the rows read X from its end
  Columns[0].Values := @X[3];
  Columns[1].ParamIndex := R.ParamIndex('offset');
  Columns[1].Stride := 0;
  Columns[1].Values := @Offset;
  Check(R.CalculateRows(4, @Columns[0], 2, @Results[0], @Errors) = CALC_S_OK, 'CalculateRows succeeds');
  Check((Results[0] = 0) and (StrPas(Errors[0]) = 'Invalid floating point operation'), 'row 0: Ln(-1) fails');
  Check((BitsOf(Results[1]) = BitsOf(NewCalculator.CalcExpression('Ln(2)+10'))) and (Errors[1] = nil),
    'row 1: Ln(2) + 10, bit for bit as one evaluation gives it');
  Check((Results[2] = 0) and (StrPas(Errors[2]) = 'Floating point division by zero'), 'row 2: Ln(0) fails');
  Check((Results[3] = 10) and (Errors[3] = nil), 'row 3: Ln(1) + 10');
  Check(C.Calculate = 10, 'the parameters hold the last row''s values');
  Check(R.CalculateRows(4, @Columns[0], 2, nil, nil) = CALC_E_POINTER, 'no results with rows to do');
  Columns[1].ParamIndex := 9;
  Check(R.CalculateRows(4, @Columns[0], 2, @Results[0], nil) = CALC_E_INVALIDARG, 'a position outside the list');
  Check(R.CalculateRows(0, nil, 0, nil, nil) = CALC_S_OK, 'no rows do nothing');
end;

procedure CountsReferencesAndQueriesInterfaces;
var
  C, Same: ICalculator;
  R: ICalculatorRows;
  Unknown: IUnknown;
  Other: TGUID;
  Raw: Pointer;
begin
  C := nil;
  CalcIntf(C);  // straight into the variable: a function's result would hold a reference of its own for a while
  Check((C._AddRef = 2) and (C._Release = 1), 'one reference after CalcIntf');
  Same := C;
  Check((C._AddRef = 3) and (C._Release = 2), 'an assignment adds one');
  Same := nil;
  Check(C.QueryInterface(ICalculatorRows, R) = CALC_S_OK, 'ICalculator gives ICalculatorRows');
  Check((R._AddRef = 3) and (R._Release = 2), 'the two interfaces share one count');
  Check(Supports(R, ICalculator, Same) and (Pointer(Same) = Pointer(C)), 'Rows gives back the same ICalculator');
  Same := nil;
  Check(C.QueryInterface(IUnknown, Unknown) = CALC_S_OK, 'IUnknown is known');
  Check(Pointer(Unknown) = Pointer(C), 'IUnknown is the ICalculator pointer');
  Unknown := nil;
  Other := IID_ICalculator;
  Other.D4[7] := Other.D4[7] xor 1;
  Raw := Pointer(1);
  Check((C.QueryInterface(Other, Raw) = CALC_E_NOINTERFACE) and (Raw = nil), 'an unknown GUID: E_NOINTERFACE, nil');
  R := nil;
  Check((C._AddRef = 2) and (C._Release = 1), 'every reference taken was released');
  CalcIntf(C);  // replaces the calculator: the library releases the old one
  Check((C <> nil) and (C._AddRef = 2) and (C._Release = 1), 'CalcIntf over a held interface');
end;

procedure DiagnosticsTellFindingsNotesAndPlaces;
var
  C: ICalculator;
  D: ICalculatorDiagnostics;
  F: TCalcFinding;
  Start, Len, Major, Minor, Patch, Build: UInt32;
begin
  C := nil;
  CalcIntf(C);
  Check(Supports(C, ICalculatorDiagnostics, D), 'ICalculator gives ICalculatorDiagnostics');
  Check((D._AddRef = 3) and (D._Release = 2), 'one count for the interfaces');
  C.SetExpression('2*(3+y');
  Check(D.GetFindingCount = 3, 'three findings');
  Check((D.GetFinding(2, F) = CALC_S_OK) and (F.Kind = CALC_FINDING_UNKNOWN_NAME) and (F.Start = 5) and
    (F.Length = 1) and (StrPas(F.Text) <> ''), 'the last finding: the unknown name y');
  Check(D.GetFinding(3, F) = CALC_E_INVALIDARG, 'no finding past the last');
  Check((C.CalcExpression('1+Ln(0)') = 0) and (D.GetErrorPlace(Start, Len) = CALC_S_OK) and (Start = 2) and
    (Len = 2), 'the failure''s place is Ln');
  C.CalcExpression('2-2');
  Check(D.GetErrorPlace(Start, Len) = CALC_S_FALSE, 'a result of 0 that is no failure');
  C.SetExpression('7.6%2.5');
  Check((D.Explain = 0) and (D.GetNoteCount = 1) and (D.GetNote(0, F) = CALC_S_OK) and
    (F.Kind = CALC_NOTE_ROUNDED_OPERAND) and (F.Start = 3), 'Explain notes the operands % rounded');
  D.GetVersion(Major, Minor, Patch, Build);
  Check((Major = ExprCalcVersionMajor) and (Minor = ExprCalcVersionMinor) and (Patch = ExprCalcVersionPatch) and
    (Build = ExprCalcVersionBuild), 'the library''s version is the unit''s');
end;

function Field(var Line: string): string;
var
  Tab: Integer;
begin
  Tab := Pos(#9, Line);
  if Tab = 0 then
    Tab := Length(Line) + 1;
  Result := Copy(Line, 1, Tab - 1);
  Delete(Line, 1, Tab);
end;

function DoubleOfBits(const Hex: string): Double;
var
  Bits: UInt64;
begin
  Bits := StrToQWord('$' + Hex);
  Move(Bits, Result, SizeOf(Result));
end;

procedure TheSharedTableGivesTheCppHostsResults(const Path: string);
var
  Lines: TStringList;
  Names: TStringList;
  Values: array of Double = nil;
  Line, Kind, Text, Message: string;
  Expected: UInt64;
  I, P, Cases: Integer;
  C: ICalculator;
  D: ICalculatorDiagnostics;
  Value: Double;
  Start, Len: UInt32;
  Place: string;
begin
  Lines := TStringList.Create;
  Names := TStringList.Create;
  try
    Lines.LoadFromFile(Path);
    Cases := 0;
    for I := 0 to Lines.Count - 1 do
    begin
      Line := Lines[I];
      Kind := Field(Line);
      if Kind = 'param' then
      begin
        Names.Add(Field(Line));
        SetLength(Values, Length(Values) + 1);
        Values[High(Values)] := DoubleOfBits(Field(Line));
        Continue;
      end;
      Text := Field(Line);
      Expected := StrToQWord('$' + Field(Line));
      Message := Field(Line);
      Place := Field(Line) + ' ' + Line;
      C := NewCalculator;
      for P := 0 to Names.Count - 1 do
        C.AddParam(PAnsiChar(AnsiString(Names[P])), Values[P]);
      Value := C.CalcExpression(PAnsiChar(AnsiString(Text)));
      Check((BitsOf(Value) = Expected) and (StrPas(C.GetErrorText) = Message), 'table row ' + Text);
      D := C as ICalculatorDiagnostics;
      Check((D.GetErrorPlace(Start, Len) = CALC_S_OK) = (Message <> ''), 'table row ' + Text + ': failed or not');
      Check(Format('%d %d', [Start, Len]) = Place, 'table row ' + Text + ': the place ' + Place);
      Inc(Cases);
    end;
    Check(Cases > 100, 'the table has its rows');
  finally
    Names.Free;
    Lines.Free;
  end;
end;

begin
  { Free Pascal's default floating-point state traps invalid operations, division by zero and overflow: the
    library's faults stay inside it all the same. }
  EvaluatesAndKeepsTheText;
  FailuresLeaveTheirMessage;
  ParametersByNameAndPosition;
  RowsInOneCall;
  CountsReferencesAndQueriesInterfaces;
  DiagnosticsTellFindingsNotesAndPlaces;
  if ParamCount >= 1 then
    TheSharedTableGivesTheCppHostsResults(ParamStr(1))
  else
    Check(False, 'no table of expressions was named');
  WriteLn(Passed, ' passed, ', Failed, ' failed');
  if Failed > 0 then
    Halt(1);
end.
