// docs/language.md's examples and rewrites evaluated by the DLL: the same results and messages as on Linux.
#include <gtest/gtest.h>

#include "uHostLibrary.h"
#include "uLanguageReference.h"

namespace {

using LanguageReference = THostTest;

// The reference is read through Wine's drive of the Unix root.
TEST_F(LanguageReference, EveryExampleGivesItsDocumentedResult) {
    ::LanguageReference::ExpectEveryExampleResult(FCalcIntf, std::string("Z:") + EXPRCALC_LANGUAGE_REFERENCE);
}

TEST_F(LanguageReference, DocumentsEveryDiagnosticKindWithAnExampleAndItsPlace) {
    ::LanguageReference::ExpectEveryDiagnosticKindDocumented(FCalcIntf,
                                                             std::string("Z:") + EXPRCALC_LANGUAGE_REFERENCE);
}

TEST_F(LanguageReference, EveryRewriteGivesItsDocumentedResult) {
    ::LanguageReference::ExpectEveryRewriteResult(FCalcIntf, std::string("Z:") + EXPRCALC_LANGUAGE_REFERENCE);
}

}  // namespace
