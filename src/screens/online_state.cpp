/*
 * Holds the one online record shared by the screens and the online play.
 */
#include "screens/online_state.h"

OnlineState gOnline;
