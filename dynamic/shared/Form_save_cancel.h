#pragma once
#include <QDialog>

class QPushButton;

namespace tarvel {

// The save prompt: when Enter is pressed while a new definition row is typed, asks whether to
// save it and stay on it, save it and start the next one, or do nothing. It calls the savers of
// the window named by the caller tag it copied when it opened, after it has closed itself. It
// can be closed only by one of its three buttons.
class Form_save_cancel : public QDialog {
    Q_OBJECT
public:
    explicit Form_save_cancel(QWidget *owner);

    void Command1_Click(); // "保  存(&S)"
    void Command2_Click(); // "保存并新增(&N)"
    void Command3_Click(); // "取  消(&C)"

    // The tags the prompt serves; with any other tag the save buttons do nothing.
    static const QStringList &knownTags();

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    void save(bool andAdd);
    void leave();

    QString m_tag;
    bool m_leaving = false;
};

} // namespace tarvel
