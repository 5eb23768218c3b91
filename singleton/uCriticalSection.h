// A re-entrant lock: the thread that holds it may enter it again.
#ifndef EXPRCALC_UCRITICALSECTION_H
#define EXPRCALC_UCRITICALSECTION_H

#include <mutex>

class TCriticalSection {
public:
    void Enter() { FMutex.lock(); }
    void Leave() { FMutex.unlock(); }

private:
    std::recursive_mutex FMutex;
};

#endif
