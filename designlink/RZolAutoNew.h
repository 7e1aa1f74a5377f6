// A job of the truss design program that runs for a project (a new truss,
// a new truss with its design, an automatic fit); the document keeps the one
// running now. A job cleans up after itself when it is deleted.
#pragma once

class CRZolAutoNew
{
public:
    CRZolAutoNew() = default;
    virtual ~CRZolAutoNew() = default;
    CRZolAutoNew(const CRZolAutoNew&) = delete;
    CRZolAutoNew& operator=(const CRZolAutoNew&) = delete;

    // Set right after the job sent its own step command; any command sent
    // after it clears the flag.
    bool m_bOwnStepSent = false;
};
