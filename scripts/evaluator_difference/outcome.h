#pragma once

// What one evaluation gave: value, error kind and position, and the argument reads in order.
#include <cstdint>
struct Outcome {
    bool ok;
    double result;
    int integer;
    int kind;
    long long position;
    int reads;
    int log[64];
};
