#pragma once
// The company check as the last step of a test that made a history (random,
// or several clients at once): whatever the history did, what is stored must
// agree with itself.
#include "core/check/CompanyCheck.h"

#include <gtest/gtest.h>

namespace cs::test {

inline void ExpectCompanyChecksClean(Tdm& dm)
{
    const QList<CheckProblem> problems = CheckCompany(dm);
    QStringList text;
    for (const CheckProblem& p : problems)
        text << QStringLiteral("[%1] %2 {%3}").arg(p.category, p.text, p.rows.join(QStringLiteral(", ")));
    EXPECT_TRUE(problems.isEmpty()) << text.join(QLatin1Char('\n')).toStdString();
}

} // namespace cs::test
