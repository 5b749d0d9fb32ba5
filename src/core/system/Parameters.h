#pragma once
// The parameter screen's save command: costing method, on/off options and
// text options written in one transaction.
#include <QList>
#include <QPair>
#include <QString>

class Tdm;

struct ParameterChanges {
    QString costingMethod;            // "设定成本" or "移动加权平均法"
    QList<QPair<int, bool>> switches; // rows of the "其他" grid
    QList<QPair<int, QString>> texts; // rows of the "系统参数" grid
};

// All or nothing: an error rolls every change back and propagates.
void SaveParameters(Tdm& dm, const ParameterChanges& changes);

// What the parameter screen says of an option where its stored description
// does not tell what the setting does to stored data; empty for the others.
QString ParameterNote(int id);
