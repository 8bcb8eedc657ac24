// Allocations made to fail in a test program: linking this piece replaces
// every form of operator new with one that counts them and throws (or, in
// its nothrow forms, answers null) at the one chosen. Only a program of its
// own may link it.
#pragma once

namespace failingallocation {

// The next `made` allocations succeed and the one after fails, once.
void FailAfter(int made);
// The next `made` nothrow allocations succeed and the one after answers
// null, once; the plain ones are not counted.
void FailNothrowAfter(int made);
// No allocation fails.
void NeverFail();
// Whether the allocation chosen to fail has not come yet.
bool StillToFail();

} // namespace failingallocation
