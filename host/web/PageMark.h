// PageMark: a named point on the page's own timeline (performance.mark), read by the benchmark
// that takes the browser's start apart.
#pragma once

// Marks "quinbo:NAME" now, in milliseconds from the navigation's start.
void PageMark(const char* name);
