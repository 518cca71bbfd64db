#pragma once

#include <functional>

class QWidget;

// Answers the next modal window that a test opens: once it is up, `answer` is called with it (to look at
// it and close it). Polls the window thread's event loop, so call it just before the code that opens the
// window; gives up quietly after a few seconds so that a missing window fails the test instead of hanging.
void AnswerNextModal(std::function<void(QWidget*)> answer);
