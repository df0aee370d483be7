#pragma once

// What one evaluation gave: value, error kind and position, the argument reads in order and the
// printed text.
#include <cstdint>
struct Outcome {
    bool ok;
    double result;
    int integer;
    int kind;
    long long position;
    int reads;
    int log[64];
    char text[400]; // the value as RealToText prints it, or the error with its position
};
