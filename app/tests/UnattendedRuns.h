// The ways the program runs with nobody there to answer a box: a quiet
// command text, and a test run or folder batch.
#pragma once

#include "app/KapApp.h"
#include "platform/afx/ui/AfxTestDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Runs fRun once for each such way, with the application switched to it
// while fRun acts and back afterwards; fChecks then looks at the outcome.
// The test driver starts empty for each run.
inline void vForEachUnattendedRun(const std::function<void()>& fRun, const std::function<void()>& fChecks)
{
    std::unique_ptr<CKapApp> pOwnApp;
    if (!pGetKapApp())
        pOwnApp = std::make_unique<CKapApp>();
    CKapApp* pApp = pGetKapApp();
    ASSERT_NE(pApp, nullptr);
    const struct
    {
        const char* pszRun;
        bool bQuiet;
        bool bAutomation;
    } aRuns[] = {{"quiet", true, false}, {"test run or batch", false, true}};
    for (const auto& run : aRuns)
    {
        SCOPED_TRACE(run.pszRun);
        CKvTestDriver::Reset();
        pApp->m_bQuiet = run.bQuiet ? 1 : 0;
        pApp->vSetAutomationMode(run.bAutomation);
        fRun();
        pApp->m_bQuiet = 0;
        pApp->vSetAutomationMode(false);
        fChecks();
    }
}
