#pragma once
// PrintDialog1: the printer with its own settings, copies and collation; no
// page range, selection or print to file.
class QPrintDialog;
class QPrinter;
class QWidget;

namespace print {

// Gives a dialog the choices that PrintDialog1 offers.
void configurePrintDialog(QPrintDialog& dialog);

// Centred across the screen of the active window, with a third of the free
// height above it.
void placePrintDialog(QPrintDialog& dialog, QWidget* parent);

// Shows PrintDialog1 on `printer`, modal to the whole application; true when
// the user confirmed it, and the printer then holds the choices made.
bool showPrintDialog(QPrinter& printer, QWidget* parent);

}  // namespace print
