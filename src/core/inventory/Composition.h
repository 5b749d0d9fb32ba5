#pragma once
// "生产模块": the components an item is made of (JC_WPZC). Each command owns
// one transaction.
#include <QString>
#include <QVector>

class Tdm;

namespace cs {

struct CompositionLine {
    int componentId = 0;
    double quantity = 0;
    QString remark;
};

// Only items that are no category have a composition: refuses the others
// with "有下一级节点了,故不能创建生产模块!!!" (and unknown items).
void RequireCompositionItem(Tdm& dm, int itemId);
// "保存": the item's rows become `lines`, in their order. A line naming the
// item itself is refused ("主表物品名称与子表名称不能相同!!!").
void SaveComposition(Tdm& dm, int itemId, const QVector<CompositionLine>& lines);
// "删除": removes every row of the item.
void DeleteComposition(Tdm& dm, int itemId);

} // namespace cs
