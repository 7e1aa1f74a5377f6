// The design request of a truss design program that designs in several
// threads: batches of trusses that can be designed side by side, each entry
// naming a truss, whether it is only analysed for its loads, and whether it
// carries no other truss.
#pragma once

#include "platform/afx/AfxString.h"

#include <vector>

class CZolTagDesign
{
public:
    CZolTagDesign() = default;
    CZolTagDesign(const CString& strName, bool bAnalyseOnly, int nIndependent, const CString& strShared);

    const CString& GetName() const { return m_strName; }
    bool IsAnalyseOnly() const { return m_bAnalyseOnly; }
    int GetIndependent() const { return m_nIndependent; }
    const CString& GetShared() const { return m_strShared; }

private:
    CString m_strName;
    bool m_bAnalyseOnly = false;
    int m_nIndependent = 0;
    CString m_strShared;
};

class CZolDesignCommand
{
public:
    void Clear() { m_aTags.clear(); }
    void Add(const CZolTagDesign& tag) { m_aTags.push_back(tag); }
    int GetCount() const { return int(m_aTags.size()); }
    // A copy of the entry; an empty entry outside the list.
    CZolTagDesign GetTagDesign(int nIndex) const;
    bool IsPopulated() const { return !m_aTags.empty(); }

private:
    std::vector<CZolTagDesign> m_aTags;
};

class CZolDesignBatch
{
public:
    void Add(const CZolDesignCommand& command) { m_aCommands.push_back(command); }
    int GetCount() const { return int(m_aCommands.size()); }
    // The request as the design program reads it: one line per command,
    // each entry "name,analyse,independent,shared", entries joined by "|".
    CString EncodeString() const;

private:
    std::vector<CZolDesignCommand> m_aCommands;
};
