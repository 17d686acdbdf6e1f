#pragma once
#include "accidents/core/RecordKind.h"
#include "accidents/core/RecordStore.h"

#include <QString>

namespace tarvel {

// A record written out as a document: what the record form shows, one label and value a line.
struct RecordDocumentValues {
    QString equipmentNo;
    QString equipmentName;
    QString model;
    QString pattern; // of the machine in the list; empty when it has none
    QString depart;
    QString fsrq;
    QString zrr;
    QString sgnx;
    QString sgyy;
    std::array<QString, kAmountCount> amounts; // as the boxes show them
    QString sgjg;
    QString sgfx;
};

// The document's text: the title ("事故记录"), then a line "label：value" for the machine, date,
// person, type, cause and the five amounts, then the course and the handling, each label on a
// line of its own above its text. Lines end with a line feed.
QString recordDocumentText(const RecordKind &kind, const RecordDocumentValues &v);

} // namespace tarvel
