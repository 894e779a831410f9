/*
 * Writes the given text into the toast's label, or does nothing without one.
 */
#include "ui/NotificationView.h"

void NotificationView::SetContent(const std::string& showText, engine::Color) {
    if (mTextContent) mTextContent->text = showText;
}
