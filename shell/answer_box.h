#pragma once

#include <QTextEdit>

// A multi-line answer box. The answer is tested when Enter is released: the
// box has taken its line break by then, and a held Enter puts in one per
// repeat but is tested once. Shift and Ctrl do not matter.
class AnswerBox final : public QTextEdit
{
    Q_OBJECT

public:
    AnswerBox(const QString &name, QWidget *parent);

    // The typed text, each line break read as the carriage return and line
    // feed it stands for, so that it ends a number rather than joining digits.
    QString answer() const;

signals:
    void enterReleased();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
};
