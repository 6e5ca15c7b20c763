#pragma once
// A host object factory that hands out the objects of another one, each
// wrapped so that every terminal entry ("> ") and structured-data request
// ("@ ") is written to the transcript before it goes through. Results and
// failures pass through unchanged.
#include "host/HostObjects.h"

#include <memory>

namespace tolvik::script {

class ScriptTranscript;

class ScriptRecordingHost : public IHostObjectFactory {
public:
    ScriptRecordingHost(std::shared_ptr<IHostObjectFactory> inner, ScriptTranscript& transcript);

    std::unique_ptr<ITerminalObject> CreateTerminalObject() override;
    std::unique_ptr<IXmlChannelObject> CreateXmlChannelObject() override;

private:
    std::shared_ptr<IHostObjectFactory> m_inner;
    ScriptTranscript& m_transcript;
};

} // namespace tolvik::script
