// The tour's plug-in step: plug-in descriptions written to an XML document and read back as
// objects recreated by class name, then the sample plug-in loaded and unloaded through the
// plug-in manager, with its reports.
#include "TourStep.h"

#include <iostream>
#include <memory>
#include <string>

#include "ZorvaneBase/Framework/Event/AAutoEventHandle.h"
#include "ZorvaneBase/Framework/Event/ALogEvent.h"
#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Plugin/ADLLObjectManager.h"
#include "ZorvaneBase/Framework/Plugin/APluginItem.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveFile.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLWriter.h"

using namespace Zorvane;

static void plugins()
{
    const APath document(tour::OutputDir() + "/plugins.xml");

    // Writing: a count and one element per description.
    {
        AArchiveXMLWriter writer;
        writer.Begin("Plugins");
        int count = 2;
        writer.Serialize("m_Count", count);
        std::shared_ptr<AObject> sample =
            std::make_shared<APluginItem>("Sample", ZORVANE_SAMPLE_PLUGIN, "tour");
        std::shared_ptr<AObject> missing =
            std::make_shared<APluginItem>("Missing", "libmissing-plugin.so", "tour");
        writer.Serialize("item0", sample);
        writer.Serialize("item1", missing);
        std::cout << "written: " << AArchiveFile().Write(writer, document) << " ("
                  << document.GetString() << ")\n";
    }

    // Reading: the reader recreates each description from its stored class name.
    AArchiveFile file;
    AArchiveXMLReader reader;
    if (!file.Read(reader, document) || !reader.Begin("Plugins"))
        return;
    int count = 0;
    reader.Serialize("m_Count", count);
    ADLLObjectManager& manager = TSingleton<ADLLObjectManager>::Instance();
    for (int i = 0; i < count; ++i)
    {
        std::shared_ptr<AObject> object;
        reader.Serialize("item" + std::to_string(i), object);
        if (auto item = std::dynamic_pointer_cast<APluginItem>(object))
        {
            std::cout << "read " << object->GetClassId().GetName() << ": " << item->GetName()
                      << " (" << item->GetCategory() << ")\n";
            manager.AddObject(std::make_shared<ADLLObject>(*item));
        }
    }

    // Loading and unloading: the manager reports through log events.
    AAutoEventHandle reports = ALogEvent::RegisterObserver(
        [](ALogEvent& e) {
            std::string text = e.GetLogMessage();
            const std::string::size_type slash = text.rfind('/');
            if (slash != std::string::npos && text.find(": ") != std::string::npos)
                text = text.substr(0, text.find(": ") + 2) + "..." + text.substr(slash);
            std::cout << "  log: " << text << "\n";
        },
        1);
    manager.LoadAll();
    manager.UnloadAll();
    std::cout << "plug-ins left in the manager: " << manager.size() << "\n";
}

ZORVANE_TOUR_STEP(700, "plug-in descriptions in an XML document, loaded through the manager",
                  plugins);
