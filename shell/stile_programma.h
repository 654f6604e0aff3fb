#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

// The platform's style, whose standard icons are made once. The style makes
// a question's icon and its "Sì" and "No" icons anew for every message box,
// each new icon keys its scaled pictures anew, and Qt 6.4's pixmap cache keeps
// every key it was given for good: the program would grow with each question.
class StileProgramma final : public QProxyStyle
{
    Q_OBJECT

public:
    // `key` names the style to draw with, as QStyleFactory knows it.
    explicit StileProgramma(const QString &key);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    mutable QHash<int, QIcon> m_icone;
};
