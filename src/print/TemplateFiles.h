#pragma once
// Where templates live. The program ships its templates in its templates
// folder; "打印设计" saves an edited copy into the data directory's templates
// folder, and from then on that copy is used until it is dropped ("恢复默认").
#include "print/TemplateFormat.h"

namespace cs {

// The shipped folder and file of a template (which may not exist).
QString ShippedTemplateDir();
QString ShippedTemplatePath(const QString& name);
// The data directory's copy of a template (which may not exist).
QString EditedTemplatePath(const QString& name);
bool HasEditedTemplate(const QString& name);
// The file printing reads: the edited copy when there is one, else the shipped file.
QString TemplatePath(const QString& name);

// The template's text (the edited copy's when there is one). A name that is no
// plain file name, a missing or unreadable file raise
// "错误:无法读取打印模板 <name>：..." naming the file.
QString ReadTemplateText(const QString& name);
QString ReadShippedTemplateText(const QString& name);
// Read and parsed (ParseTemplate's errors for a text that cannot be read).
ReportTemplate LoadTemplate(const QString& name);

// Saves `text` as the edited copy after checking that it reads as a template
// (a broken copy would stop every later print). Raises ParseTemplate's error,
// or "错误:无法写入文件 ..." when the file cannot be written.
void SaveEditedTemplate(const QString& name, const QString& text);
// Removes the edited copy, so the shipped template is used again.
void DropEditedTemplate(const QString& name);

} // namespace cs
