#pragma once

#include "app/platform/Desktop.h"

#include <QList>
#include <QStringList>

// Records every program and document the program would open, and starts
// nothing; `succeed` is what each request reports.
class TestDesktop final : public Desktop {
public:
    TestDesktop();
    ~TestDesktop() override;

    bool openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool hasDisplay() const override { return display; }

    bool succeed = true;
    bool display = true;
    QStringList opened; // local files of the opened URLs
    QStringList programs;
    QList<QStringList> argumentLists;

private:
    Desktop *m_previous;
};
