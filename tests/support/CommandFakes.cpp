#include "support/CommandFakes.h"

void EditablePane::userEdits(const QByteArray &text)
{
    text_ = text;
    selection_ = {text.size(), text.size()};
    modified_ = true;
}
