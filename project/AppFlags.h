// The program's yes/no options, one process-wide table read without an INI
// access and written back to the application INI on every change.
#pragma once

class CRAppFlags
{
public:
    enum { nFlags = 25 };
    struct SDef
    {
        const char* pszSection;
        const char* pszKey;
        int nDefault;
    };

    static CRAppFlags* pInstance();
    static const SDef* pGetDef(int i);

    void vLoad();
    bool bGet(int i) const;
    // The flag of that key; false for a key the table does not hold.
    bool bGet(const char* pszKey) const;
    void vSet(int i, bool bValue);
    void vToggle(int i);

private:
    CRAppFlags() = default;
    unsigned char m_abFlags[nFlags] {};
};
