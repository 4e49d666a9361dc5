/*
 * Replaces a bare model's whole text, throwing unless it reads back as given.
 */
#include "support/CommandFakes.h"

#include <stdexcept>

void EditablePane::userEdits(const QByteArray &text)
{
    if (!model_.replace(0, model_.size(), text) || model_.wholeText() != text)
        throw std::runtime_error("the pane refused the typed text");
}
