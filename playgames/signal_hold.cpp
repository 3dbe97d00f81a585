/*
 * Blocks four signals while the object lives; one arriving then stays pending until the old mask
 * returns.
 */
#include "playgames/signal_hold.h"

#include <initializer_list>

SignalHold::SignalHold() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &previous);
}

SignalHold::~SignalHold() { sigprocmask(SIG_SETMASK, &previous, nullptr); }
