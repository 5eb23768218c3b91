// Hostile-input scaling: preparing and evaluating n terms "1+1+...+1" and n nested parentheses
// "(1+(1+...(1+1)...))", and the same with a parameter x in place of each 1, for n from a thousand to a
// million, and SetExpression and GetNameCount of n distinct names from a hundred to 200,000, with the fitted
// complexity, which must stay linear.
#ifndef EXPRCALC_UBENCHSCALING_H
#define EXPRCALC_UBENCHSCALING_H

// Registers "Scaling/<Terms|Nested|ParamTerms|ParamNested>/<SetExpression|Calculate>/<n>",
// "Scaling/Names/<SetExpression|GetNameCount>/<n>" and their fitted complexity.
void RegisterScaling();

#endif
