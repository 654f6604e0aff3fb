#include "bare_line_edit.h"

BareLineEdit::BareLineEdit()
{
    setObjectName(QStringLiteral("BareLineEdit"));
    setAutoFillBackground(true);
    connect(this, &QLineEdit::returnPressed, this, &BareLineEdit::flip);
}

void BareLineEdit::flip()
{
    m_dark = !m_dark;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, m_dark ? QColor(0x30, 0x30, 0x90) : QColor(0xf0, 0xe0, 0x80));
    setPalette(palette);
}
