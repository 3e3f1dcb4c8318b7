#pragma once

#include <QStringList>

class QComboBox;

// The entries of the ticket-number numbering styles, in style order: each
// describes what the style writes into the labels.
QStringList numberingStyleEntries();

// Fills the numbering-style list and selects style 0.
void AddComboItem(QComboBox *combo2);
