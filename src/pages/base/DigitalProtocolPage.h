#pragma once
// The digital signalling page as the trunking pages reach it while it is
// open (OpenPages::Find(ID_PAGE_SIGNAL_DIGITAL)): the dial-mode page that set
// the stored protocol back to DMR has the page apply it, so that its lists
// and boxes follow and the contact and group list pages close first.
class IDigitalProtocolPage
{
public:
    // Applies DMR (stored already by the caller) as a protocol change.
    virtual void ApplyDmrProtocol() = 0;

protected:
    ~IDigitalProtocolPage() = default;
};
