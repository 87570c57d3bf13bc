/*
 * Both references point into the shared JivoPlugin and are valid only while it lives.
 */
#include "jivosdk_plugin/jivo/jivo.h"

#include "jivosdk_plugin/jivo/jivo_plugin.h"

namespace tervane::jivosdk {

JVSession &Jivo::session()
{
    return JivoPlugin::instance().session();
}

JVDisplay &Jivo::display()
{
    return JivoPlugin::instance().display();
}

} // namespace tervane::jivosdk
