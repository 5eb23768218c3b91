// What a table of figures needs to say about where it came from, added to the run's context (and so to its
// JSON output).
#ifndef EXPRCALC_UBENCHCONTEXT_H
#define EXPRCALC_UBENCHCONTEXT_H

// Adds "cpu_model", "compiler" and "muparser" to the context of the run.
void AddMachineContext();

#endif
