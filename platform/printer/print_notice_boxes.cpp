/*
 * Words each notice for one page or several and shows it through the dialogs service as an
 * information box with only an OK button, whose answer is ignored.
 */
#include "platform/printer/print_notice_boxes.h"

namespace plat {

void PrintNoticeBoxes::unconfirmed(const std::string& document, int pages) {
  const std::string text =
      pages == 1
          ? std::string(
                "The page was sent to the printer, which has not answered yet.\nIt may still come out.")
          : "The " + std::to_string(pages) +
                " pages were sent to the printer, which has not answered yet.\nThey may still come out.";
  dialogs_.message_box({document, text, Buttons::Ok, BoxIcon::Information});
}

void PrintNoticeBoxes::paused(const std::string& document, int pages, const std::string& printer) {
  // Noun and verbs change together to fit the sentence below; any count but 1 takes the plural, so
  // 0 would read "the 0 pages wait in its queue and print".
  const std::string waiting = pages == 1
                                  ? std::string("the page waits in its queue and prints")
                                  : "the " + std::to_string(pages) + " pages wait in its queue and print";
  dialogs_.message_box({document,
                        "The printer " + printer + " is paused: " + waiting + " when it is started again.",
                        Buttons::Ok, BoxIcon::Information});
}

}  // namespace plat
