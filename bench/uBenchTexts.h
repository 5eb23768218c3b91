// The ten measured expressions, in our language and in muparser's, shared by the side-by-side benchmark and by the
// timing host that runs on both platforms.
#ifndef EXPRCALC_UBENCHTEXTS_H
#define EXPRCALC_UBENCHTEXTS_H

struct TBenchText {
    const char* Id;
    const char* Ours;
    const char* Muparser;
};

inline constexpr const char* kTenSums =
    "a+b+c+d+e+a+b+c+d+e+a+b+c+d+e+a+b+c+d+e+a+b+c+d+e+a+b+c+d+e+a+b+c+d+e+a+b+c+d+e+a+b+c+d+e+a+b+c+d+e";

inline constexpr TBenchText kBenchTexts[] = {
    {"e01", "a+b*c", "a+b*c"},
    {"e02", "(a+b)*(c-d)/e", "(a+b)*(c-d)/e"},
    {"e03", "a*b+c*d+e*a-b/c+d*e-a/b", "a*b+c*d+e*a-b/c+d*e-a/b"},
    {"e04", "Sin(a)*Cos(b)+Sqt(c)", "sin(a)*cos(b)+sqrt(abs(c))"},
    {"e05", "Max(a,b)+Min(c,d)*2", "max(a,b)+min(c,d)*2"},
    {"e06", "(a>b) or (c<d) and (e>a)", "(a>b) || (c<d) && (e>a)"},
    {"e07", "a^2+b^3+c^2", "a^2+b^3+c^2"},
    {"e08", kTenSums, kTenSums},
    {"e09", "(1+2)*(3+4)/(5+6)-7*8+9", "(1+2)*(3+4)/(5+6)-7*8+9"},
    {"e10", "Ln(a)+Log10(b)+Pow(e,c)/e", "ln(a)+log10(b)+e^c/e"},
};

#endif
