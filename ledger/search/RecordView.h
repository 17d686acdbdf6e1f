#pragma once
#include <QList>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qorva::ledger {

class FindResultModel;

// The tab "单台设备": the fields of the current result row in disabled boxes under their
// captions, and the button "设备修改".
class RecordView : public QWidget {
    Q_OBJECT
public:
    explicit RecordView(QWidget *parent = nullptr);

    // Shows row `row` of `model`; empty boxes when there is no such row.
    void showRow(const FindResultModel *model, int row);
    // The box of field `name` (resultFields()), for tests.
    QWidget *box(const QString &name) const;

    QPushButton *cmdModify;

private:
    struct Box {
        int field;
        QLineEdit *line = nullptr;
        QPlainTextEdit *memo = nullptr;
    };
    QList<Box> m_boxes;
};

} // namespace qorva::ledger
