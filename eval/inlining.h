#pragma once

// The evaluator's own inlining hints: the scanner's fast paths and the tightest grammar levels
// are forced inline where they are used, and the rare, bulky paths are kept out of the hot loops.

#if defined(__GNUC__)
#define ALWAYS_INLINE [[gnu::always_inline]] inline
#define OUT_OF_LINE [[gnu::noinline]]
#elif defined(_MSC_VER)
#define ALWAYS_INLINE __forceinline
#define OUT_OF_LINE __declspec(noinline)
#else
#define ALWAYS_INLINE inline
#define OUT_OF_LINE
#endif
