// Saving the signed-in child's progress, as games and activities do when they end.
#pragma once

// Writes `CurrentProgress`; 1 when it was written. When it cannot be, the teacher is told (once for each
// child and cause in a run) and the counters stay in memory, unsaved, for the next save to write.
int SaveCurrentProgress();
