// ICalculatorDiagnostics: the findings, Explain and its notes, the error place, the version. What they read is
// made when first asked for (uCalculatorDiagnostics.h), so that SetExpression and Calculate pay nothing for them.
#include "uCalculatorDiagnostics.h"

#include <algorithm>
#include <new>

#include "uCalculator.h"
#include "uCalculatorExplain.h"
#include "uCalculatorTolerance.h"
#include "uFloatGuard.h"

// The version the build was made as: the header's macros must say the same.
static_assert(EXPRCALC_VERSION_MAJOR == EXPRCALC_PROJECT_VERSION_MAJOR &&
                  EXPRCALC_VERSION_MINOR == EXPRCALC_PROJECT_VERSION_MINOR &&
                  EXPRCALC_VERSION_PATCH == EXPRCALC_PROJECT_VERSION_PATCH &&
                  EXPRCALC_VERSION_BUILD == EXPRCALC_PROJECT_VERSION_TWEAK,
              "uCalcIntf.h's version macros and the project's version differ");

namespace {

void Fill(const TPlacedText& text, TCalcFinding& finding) {
    finding.Kind = text.Kind;
    finding.Start = text.Place.Start;
    finding.Length = text.Place.End - text.Place.Start;
    finding.Text = text.Text;
}

CalcStatus Give(const std::vector<TPlacedText>& texts, uint32_t Index, TCalcFinding* Finding) {
    if (Finding == nullptr) return CALC_E_POINTER;
    if (Index >= texts.size()) return CALC_E_INVALIDARG;
    Fill(texts[Index], *Finding);
    return CALC_S_OK;
}

}  // namespace

const TTextOrigins& TDiagnostics::Origins(const TDiagnosticsSource& Source) {
    if (!FOriginsMade) {
        PrepareExpression(Source.Host, FOrigins);
        FOriginsMade = true;
    }
    return FOrigins;
}

const std::vector<TPlacedText>& TDiagnostics::Findings(const TDiagnosticsSource& Source) {
    if (!FFindingsMade) {
        const TFindingSource source{Source.Host, Source.Prepared, Origins(Source), Source.Params};
        FindFindings(source, Source.Builder, FTracedProgram, FFindings);
        FFindingsMade = true;
    }
    return FFindings;
}

TTextSpan TDiagnostics::FailurePlace(const TDiagnosticsSource& Source, const TOutcome& Outcome, bool Plain) {
    if (Plain) {
        PlainProgram(Source);
    } else if (!FProgramPlacesMade) {
        FProgramTrace.Plain = false;
        Source.Builder.Build(Source.Prepared, Source.Params, FTracedProgram, &FProgramTrace);
        FProgramPlacesMade = true;
    }
    const TBuildTrace& trace = Plain ? FPlainTrace : FProgramTrace;
    const std::vector<TTextSpan>& places = Outcome.InFusedPower ? trace.PowerPlaces : trace.StepPlaces;
    const TTextSpan place = places[std::min<size_t>(Outcome.FailedStep, places.size() - 1)];
    return HostSpan(Origins(Source), static_cast<uint32_t>(Source.Host.size()), place);
}

const TProgram& TDiagnostics::PlainProgram(const TDiagnosticsSource& Source) {
    if (!FPlainMade) {
        FPlainTrace.Plain = true;
        Source.Builder.Build(Source.Prepared, Source.Params, FPlainProgram, &FPlainTrace);
        FPlainMade = true;
    }
    return FPlainProgram;
}

void TDiagnostics::PlaceNotes(const TDiagnosticsSource& Source) {
    const TTextOrigins& origins = Origins(Source);
    for (TPlacedText& note : FNotes)
        note.Place = HostSpan(origins, static_cast<uint32_t>(Source.Host.size()), note.Place);
}

TDiagnosticsSource TCalculator::DiagnosticsSource() {
    return TDiagnosticsSource{FExpression, FPrepared, FParams, FBuilder};
}

// The findings are made under the guard: reading the numbers of the text raises the inexact flag, which a caller
// at other settings must not find.
uint32_t CALC_METHOD_CALL TCalculator::GetFindingCount() {
    TFloatGuard guard;
    guard.RestoreOnLeave();
    try {
        return static_cast<uint32_t>(FDiagnostics.Findings(DiagnosticsSource()).size());
    } catch (...) {
        return 0;  // out of memory: none, and they are looked for again at the next question
    }
}

CalcStatus CALC_METHOD_CALL TCalculator::GetFinding(uint32_t Index, TCalcFinding* Finding) {
    TFloatGuard guard;
    guard.RestoreOnLeave();
    try {
        return Give(FDiagnostics.Findings(DiagnosticsSource()), Index, Finding);
    } catch (...) {
        return Finding == nullptr ? CALC_E_POINTER : CALC_E_INVALIDARG;
    }
}

// Calculate's evaluation, but through the plain program and its pass, which notes what the rules did. The frame
// is Evaluate's: the same program made where the names changed, the same messages, the same snap to zero.
double CALC_METHOD_CALL TCalculator::Explain() {
    FDiagnostics.Notes().clear();
    FDiagnostics.Succeeded();
    TFloatGuard guard;
    guard.RestoreOnLeave();  // the checked pass leaves its flags up
    guard.UseX87();
    try {
        if (FParams.NamesChangedSinceCompile()) {
            if (IsIncomplete()) return Fail(kOutOfMemoryMessage, nullptr);
            MakeProgram();
        }
        const TDiagnosticsSource source = DiagnosticsSource();
        const TProgram& plain = FDiagnostics.PlainProgram(source);
        const TOutcome outcome = RunExplained(plain, FDiagnostics.PlainTrace(), FParams.Values().data(),
                                              FPrepared.empty(), FDiagnostics.ExplainOperands(), FDiagnostics.Notes());
        FDiagnostics.PlaceNotes(source);
        if (outcome.Failure != nullptr || outcome.Fault != TFault::fNone) return FailAtStep(outcome, true, nullptr);
        ForgetFailure();
        return IsZero(outcome.Value) ? 0.0 : outcome.Value;  // also turns -0 into +0
    } catch (...) {
        // Only memory runs out here: the rows' failures are the outcome's.
        FDiagnostics.Notes().clear();
        return Fail(kOutOfMemoryMessage, nullptr);
    }
}

uint32_t CALC_METHOD_CALL TCalculator::GetNoteCount() { return static_cast<uint32_t>(FDiagnostics.Notes().size()); }

CalcStatus CALC_METHOD_CALL TCalculator::GetNote(uint32_t Index, TCalcFinding* Note) {
    return Give(FDiagnostics.Notes(), Index, Note);
}

CalcStatus CALC_METHOD_CALL TCalculator::GetErrorPlace(uint32_t* Start, uint32_t* Length) {
    if (Start == nullptr || Length == nullptr) return CALC_E_POINTER;
    *Start = 0;
    *Length = 0;
    if (!FDiagnostics.LastFailed()) return CALC_S_FALSE;
    // Cut to the text of the moment, which a SetExpression since the failure may have shortened.
    const auto size = static_cast<uint32_t>(FExpression.size());
    const TTextSpan place = FDiagnostics.ErrorPlace();
    *Start = std::min(place.Start, size);
    *Length = std::min(place.End, size) - *Start;
    return CALC_S_OK;
}

void CALC_METHOD_CALL TCalculator::GetVersion(uint32_t* Major, uint32_t* Minor, uint32_t* Patch, uint32_t* Build) {
    if (Major != nullptr) *Major = EXPRCALC_VERSION_MAJOR;
    if (Minor != nullptr) *Minor = EXPRCALC_VERSION_MINOR;
    if (Patch != nullptr) *Patch = EXPRCALC_VERSION_PATCH;
    if (Build != nullptr) *Build = EXPRCALC_VERSION_BUILD;
}

// The failing step's place, from the places made for the program when first needed; a failure with no step
// (memory ran out, there or before) covers the whole text. A failure takes the fast paths away until the next
// evaluation, which, on its way round them, says that it did not fail (ForgetFailure).
void TCalculator::RecordFailure(const TOutcome* Outcome, bool Plain) noexcept {
    TTextSpan place{0, static_cast<uint32_t>(FExpression.size())};
    if (Outcome != nullptr) {
        try {
            place = FDiagnostics.FailurePlace(DiagnosticsSource(), *Outcome, Plain);
        } catch (...) {
            // Out of memory while the places were made: the failure keeps the whole text.
        }
    }
    FDiagnostics.Failed(place);
    FParams.SuspendFastPaths();
}
