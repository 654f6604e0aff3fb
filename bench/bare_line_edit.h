#pragma once

#include <QLineEdit>

// A line edit that is its own full-screen window; Enter flips its colour.
class BareLineEdit final : public QLineEdit
{
    Q_OBJECT

public:
    BareLineEdit();

private:
    void flip();

    bool m_dark = false;
};
