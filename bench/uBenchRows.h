// The figures of hosts that evaluate often: one expression over many rows of values (ours through CalculateRows,
// muparser in its bulk mode, the hand-written loop), on one thread and on four, and new values by position and by
// address (the host's variables read in place by one row).
#ifndef EXPRCALC_UBENCHROWS_H
#define EXPRCALC_UBENCHROWS_H

void RegisterRows();

#endif
