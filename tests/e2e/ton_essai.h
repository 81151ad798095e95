#pragma once

// The tone the tests' settings game plays (--tons) and the tests look for in what was heard:
// a triangle at 440 Hz, a fifth of a second, at full volume.

#include "son.h"

inline const tamsel::Ton TON_ESSAI{tamsel::Onde::Triangle, 440, 0.2};
