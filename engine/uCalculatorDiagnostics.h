// What the diagnostics make when first asked for, and keep while the text and the names stand: the origin of each
// prepared byte, the places of the program's steps, the plain program that Explain runs, the findings; and what
// the last evaluations left: the notes of the last Explain and the place of the last failure.
#ifndef EXPRCALC_UCALCULATORDIAGNOSTICS_H
#define EXPRCALC_UCALCULATORDIAGNOSTICS_H

#include <cstdint>
#include <string_view>
#include <vector>

#include "uCalculatorBuildTrace.h"
#include "uCalculatorBuilder.h"
#include "uCalculatorExecutor.h"
#include "uCalculatorFindings.h"
#include "uCalculatorPrepare.h"
#include "uCalculatorProgram.h"

// What the diagnostics are made from: the host's text, its prepared form, the names of the moment, and the
// builder that makes the traced programs.
struct TDiagnosticsSource {
    std::string_view Host;
    std::string_view Prepared;
    const TParamList& Params;
    TProgramBuilder& Builder;
};

class TDiagnostics {
public:
    // A new text: nothing made from the old one stands, the notes placed in it neither.
    void TextChanged() noexcept {
        FOriginsMade = false;
        FFindingsMade = false;
        FNotes.clear();
        ProgramChanged();
    }
    // The names changed (the program is made anew at the next evaluation).
    void NamesChanged() noexcept { FFindingsMade = false; }
    // A new program: its steps' places and the plain program are made again when asked for.
    void ProgramChanged() noexcept {
        FProgramPlacesMade = false;
        FPlainMade = false;
    }

    // Each throws std::bad_alloc when memory runs out.
    const std::vector<TPlacedText>& Findings(const TDiagnosticsSource& Source);
    // The host's bytes of the step that failed in Outcome, of the program (Plain: of the plain program).
    TTextSpan FailurePlace(const TDiagnosticsSource& Source, const TOutcome& Outcome, bool Plain);
    // The plain program and its trace, for Explain.
    const TProgram& PlainProgram(const TDiagnosticsSource& Source);
    const TBuildTrace& PlainTrace() const { return FPlainTrace; }
    // The notes of the last Explain, placed in the host's text.
    std::vector<TPlacedText>& Notes() { return FNotes; }
    void PlaceNotes(const TDiagnosticsSource& Source);
    std::vector<double>& ExplainOperands() { return FExplainOperands; }

    // The last evaluation's failure.
    bool LastFailed() const { return FLastFailed; }
    TTextSpan ErrorPlace() const { return FErrorPlace; }
    void Failed(TTextSpan Place) noexcept {
        FLastFailed = true;
        FErrorPlace = Place;
    }
    void Succeeded() noexcept { FLastFailed = false; }

private:
    const TTextOrigins& Origins(const TDiagnosticsSource& Source);

    TTextOrigins FOrigins;
    TProgram FTracedProgram;  // the program again, made with its places; only the places are read
    TBuildTrace FProgramTrace;
    TProgram FPlainProgram;
    TBuildTrace FPlainTrace;
    std::vector<TPlacedText> FFindings;
    std::vector<TPlacedText> FNotes;
    std::vector<double> FExplainOperands;
    TTextSpan FErrorPlace;
    bool FOriginsMade = false;
    bool FProgramPlacesMade = false;
    bool FPlainMade = false;
    bool FFindingsMade = false;
    bool FLastFailed = false;
};

#endif
