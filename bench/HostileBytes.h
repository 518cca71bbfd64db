#pragma once

#include <QByteArray>

#include <random>

// The ways a hostile PC misuses its connection to the counter, in the order the flood benchmarks cycle through.
enum HostileKind { Garbage, BadLength, HugeFrames, OneByteAtATime, NeverReads, CutMidFrame, HostileKinds };

// What a hostile connection of `kind` sends next: the caller sends OneByteAtATime's bytes one by one, hangs up
// after CutMidFrame's and never reads the answers to NeverReads'.
QByteArray HostileBytes(int kind, std::mt19937& random);
