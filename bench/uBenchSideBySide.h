// The side-by-side figures: for each expression, Calculate on a prepared expression, SetExpression, and an
// evaluation with new parameter values, for our library, muparser and the hand-written C++ form.
#ifndef EXPRCALC_UBENCHSIDEBYSIDE_H
#define EXPRCALC_UBENCHSIDEBYSIDE_H

// Registers every figure as "<figure>/<expression id>/<ours|muparser|cpp>", labelled with our expression text.
void RegisterSideBySide();

#endif
