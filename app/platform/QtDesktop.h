/*
 * Declares the Desktop implementation that acts on the real system.
 */
#pragma once

#include "app/platform/Desktop.h"

class QtDesktop final : public Desktop {
public:
    bool openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool hasDisplay() const override;
};
