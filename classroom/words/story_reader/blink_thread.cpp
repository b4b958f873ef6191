/*
 * Each Body call makes one blink step on the page's pending line, which is fetched anew so that
 * the marker follows the reading, and then sleeps for the period.
 */
#include "classroom/words/story_reader/blink_thread.h"

#include "classroom/words/story_reader/story_line.h"
#include "classroom/words/story_reader/story_page.h"

BlinkThread::BlinkThread(StoryPage* page) : MMLightweightThread("Blink Thread"), page_(page) {}

int BlinkThread::Body() {
  StoryLine* line = page_->PendingLine();
  // Shows the marker whichever phase the blink was in.
  if (GetState() == kTerminating) {
    if (line != nullptr) line->ShowMarker(page_->Enclosure());
    shown_ = true;
    return 0;
  }
  if (line != nullptr) {
    if (shown_) {
      line->HideMarker(page_->Enclosure());
    } else {
      line->ShowMarker(page_->Enclosure());
    }
  }
  shown_ = !shown_;
  Sleep(kPeriodMs);
  return 1;
}
