#pragma once

#include <QStringList>

#include <functional>

// Runs `work`, the checks of how the code meets a file or folder it may not read or write, as an ordinary
// user: the superuser may read and write anything, so under root (as CI runs) those refusals never happen.
//
// An ordinary user runs `work` in this process. The superuser runs it in a child process that has become
// `nobody` for good; the child prints its failures as it meets them, and they, or a crash, fail the test
// here. The child holds only the calling thread: keep `work` to files and the database, let it make its own
// folder (a TempProgramFolder, under the temporary folder, where nobody may write) and name in `reads` the
// files it reads from outside that folder (the schema of a TestDatabase). Where the child cannot become
// nobody for good or cannot read those files, `work` does not run and the test is marked skipped with the
// reason; its other checks still count.
void RunUnprivileged(const std::function<void()>& work, const QStringList& reads = {});
