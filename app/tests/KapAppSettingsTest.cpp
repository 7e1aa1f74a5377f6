// The application's drawing switches in the application INI: their defaults,
// how stored values read, and what a save writes.
#include "app/KapApp.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <string>

namespace kv_kapappsettingstest {

// Writes an application INI, lets a CKapApp read or save its three drawing switches with
// vSerializeSettings (false reads, true writes), and compares the members with the file.
class KapAppSettingsTest : public RuntimeDrivesTest
{
protected:
    void WriteIni(const std::string& strText) { WriteHostFile(DrivePath("c/settings/KapViewer.ini"), strText); }
};

TEST_F(KapAppSettingsTest, StoredValuesReadAsSwitches)
{
    // SnapCross keeps its number, so 7 stays 7, while BufferedOutput becomes a plain switch: 2
    // reads as 1 and -1 as 0. The first row gives the defaults 1, 0, 1.
    const struct
    {
        const char* pszIni;
        int nSnapCross;
        BYTE bBuffered, bOpenGL;
    } aCases[] = {
        {"", 1, 0, 1},
        {"[InfoSettings]\r\nSnapCross=0\r\n", 0, 0, 1},
        {"[InfoSettings]\r\nSnapCross=7\r\n", 7, 0, 1},
        {"[Output]\r\nBufferedOutput=2\r\n", 1, 1, 1},
        {"[Output]\r\nBufferedOutput=-1\r\n", 1, 0, 1},
        {"[Settings]\r\nUseOpenGL2D=0\r\n", 1, 0, 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszIni);
        WriteIni(c.pszIni);
        CKapApp app;
        app.vSerializeSettings(false);
        EXPECT_EQ(app.m_nSnapCross, c.nSnapCross);
        EXPECT_EQ(app.m_bBufferedOutput, c.bBuffered);
        EXPECT_EQ(app.m_bUseOpenGL2D, c.bOpenGL);
    }
}

TEST_F(KapAppSettingsTest, SavingWritesAllThreeAndReadsBackTheSame)
{
    WriteIni("");
    CKapApp app;
    // Each value is the opposite of its default, so the second application can only get 0, 1, 0
    // from the file.
    app.m_nSnapCross = 0;
    app.m_bBufferedOutput = 1;
    app.m_bUseOpenGL2D = 0;
    app.vSerializeSettings(true);
    EXPECT_EQ(AppIniValue("InfoSettings", "SnapCross"), CString("0"));
    EXPECT_EQ(AppIniValue("Output", "BufferedOutput"), CString("1"));
    EXPECT_EQ(AppIniValue("Settings", "UseOpenGL2D"), CString("0"));
    CKapApp other;
    other.vSerializeSettings(false);
    EXPECT_EQ(other.m_nSnapCross, 0);
    EXPECT_EQ(other.m_bBufferedOutput, 1);
    EXPECT_EQ(other.m_bUseOpenGL2D, 0);
}

} // namespace kv_kapappsettingstest
