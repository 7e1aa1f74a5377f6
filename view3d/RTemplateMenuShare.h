// A further document template showing its frames with another template's
// menu and accelerators: the handles are lent, never owned twice.
#pragma once

class CDocTemplate;

class CRTemplateMenuShare
{
public:
    // Copies the owner's shared menu and accelerator handles into the sharer.
    CRTemplateMenuShare(CDocTemplate* pOwner, CDocTemplate* pSharer);
    // Takes them back out of the sharer, so that only the owner destroys them.
    ~CRTemplateMenuShare();
    CRTemplateMenuShare(const CRTemplateMenuShare&) = delete;
    CRTemplateMenuShare& operator=(const CRTemplateMenuShare&) = delete;

    CDocTemplate* m_pOwner;
    CDocTemplate* m_pSharer;
};
