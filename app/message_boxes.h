#pragma once
// Pelmora's modal boxes: the error box (and its out-of-memory form), the
// support reminder and the notices of what the user asked for and did not
// get; the texts of errors as the error box shows them; and the seam through
// which tests look at a box instead of running it.
#include <exception>
#include <functional>
#include <string>

class QMessageBox;
class QString;
class QWidget;

namespace app {

// Runs a fully prepared box until the user closes it. The default runs
// QMessageBox::exec(); tests put in their own to look at the box instead.
using ModalBoxRunner = std::function<void(QMessageBox& box)>;
// Installs `runner` (an empty one restores the default); returns the previous.
ModalBoxRunner replaceModalBoxRunner(ModalBoxRunner runner);
// Runs `box` through the current runner, then gives the activation back to
// the window that had it.
void runModalBox(QMessageBox& box);

// An error message as the error box shows it: with "." appended when the
// message is not empty and its last byte sorts after "." (every byte of a
// multibyte character does).
std::string withClosingPeriod(std::string message);

// What the error box says when a calculation runs out of memory.
extern const char* const kOutOfMemoryMessage;

// Whether an error that escaped a handler is a failed allocation.
bool isOutOfMemory(const std::exception_ptr& failure) noexcept;

// The whole message of an error that escaped a handler, NUL characters
// included; empty for an error that carries none.
std::string messageOf(const std::exception_ptr& failure);

// The error box: releases any mouse grab, then shows the message in a modal
// box owned by no window, captioned with the application title, with the
// stop icon and one OK button.
void showErrorBox(const std::string& message);

// The error box for a calculation that ran out of memory. Its text is built
// before memory runs out, so the box needs only its own widgets.
void showOutOfMemoryBox();

// The support reminder: a modal box over `window`, captioned with the
// application title, no icon, the message's lines, one "OK" button that is
// the default and answers Esc, centred on the screen.
void showSupportReminder(QWidget* window, const std::string& message);

// A notice about something the user asked for and did not get: a modal box
// over `window`, captioned with the application title, with the information
// icon and one OK button.
void showNotice(QWidget* window, const QString& text);

// A box of the chart window's: over `chart`, captioned "还款图表", with the
// warning icon (a picture that could not be saved) or the stop icon (a
// picture that could not be drawn) and one OK button.
enum class ChartBoxKind { CouldNotSave, CouldNotDraw };
void showChartBox(QWidget* chart, ChartBoxKind kind, const QString& text);

// The notice for a copy from a schedule pane over the pane's limits.
void showSelectionTooLarge(QWidget* window);

}  // namespace app
