#pragma once

class QTime;
struct DrawServices;

// What the two editors of a draw's time say about it. Window thread only.

// The spacing test before a new or changed time is stored: true when no other draw (apart from
// `excludeId`) lies less than 10 minutes from `time`; otherwise the message naming that draw, or the
// database error when the test could not run.
bool IsTimedDrawTimeFree(const DrawServices& services, const QTime& time, int excludeId = 0);
// A draw's time could not be stored: "修改失败!请检查 HH:MM 是否有重复定时抽奖?".
void ShowTimedDrawSaveFailed(const DrawServices& services, const QTime& time);
