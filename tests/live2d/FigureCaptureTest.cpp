#include "FigureFixture.h"
#include "data/TBattleCharData.h"
#include "engine/io/Files.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/T2DModel.h"
#include "res/GTextureSys.h"
#include "ui/kit/WidgetUtil.h"

namespace figure_capture_test {

// Figures drawn by the capture backend, written as PNG files to look at.
class FigureCaptureTest : public FigureFixture {
protected:
    // The engine is made in the base, before this class's members: the backend is handed over through a slot.
    static std::shared_ptr<engine::render::CaptureBackend>& Slot() {
        static std::shared_ptr<engine::render::CaptureBackend> slot;
        return slot;
    }
    FigureCaptureTest()
        : FigureFixture([](engine::EngineConfig& c) {
              Slot() = std::make_shared<engine::render::CaptureBackend>();
              c.renderBackend = Slot();
          }),
          capture(Slot()) {}

    void SetUp() override {
        FigureFixture::SetUp();
        cam->backgroundColor = {0.82f, 0.86f, 0.92f, 1.0f};
        cam->orthographicSize = 1.7f;
    }
    // The sum of red, green and blue at a screen pixel (y up).
    int At(int x, int y) const {
        const engine::render::Image* frame = capture->lastFrame();
        return frame ? engine::testkit::pixelSum(*frame, x, y) : -1;
    }
    std::string Save(const char* name) {
        const std::string path = engine::testkit::saveCapture(*capture, name);
        EXPECT_FALSE(path.empty()) << name;
        return path;
    }

    std::shared_ptr<engine::render::CaptureBackend> capture;
};

TEST_F(FigureCaptureTest, AtRestBlushingTurnedAndWithItsAreaOutlines) {
    L2DModel* model = LoadFigure(2);
    ASSERT_TRUE(model);
    Step(20, 10);
    Save("figure_rest");
    const int background = At(10, 10);
    EXPECT_NE(At(360, 640), background) << "the figure covers the middle of the screen";

    model->BlushVal(1.0f);
    model->EyeLightVal(-1.0f);
    Step(20, 3);
    Save("figure_blush_eyelight");

    model->FocusOn(1.0f, 0.3f);
    Step(20, 20);
    EXPECT_GT(model->RuntimeModel()->param("PARAM_ANGLE_X"), 15.0f);
    Save("figure_head_turned");

    model->DebugLine = true;
    Step(20, 1);
    // The outlines are developer lines of the frame; the polygons are rebuilt in every update meanwhile.
    EXPECT_FALSE(model->SensorList()[0].sensorArea->object().getComponent<engine::PolygonCollider2D>()->points.empty());
    Save("figure_sensor_outlines");
}

TEST_F(FigureCaptureTest, ThePicture) {
    // The picture's records as the download leaves them: one package per record in the container's folder.
    const std::string folder = content::pictureContainerPath().substr(0, content::pictureContainerPath().size() - 4);
    RMSData::Map records;
    for (const content::PngRecord& r : content::pictureRecords()) {
        engine::io::createDirectories(Local(folder));
        ASSERT_TRUE(engine::io::writeAll(Local(folder + "/" + r.name + ".pkg"), r.data));
        records.emplace(r.name, ResData(r.name, folder));
    }
    // Re-published with the picture's two records.
    Publish(records);
    TBattleCharData row;
    row.charID = 6;
    row.picID = 6;
    GData::mBattleCharDic[6] = row;
    const ResObjPtr holder = std::make_shared<ResObj>();
    Run(RMS::Inst()->LoadEx("T2D6", holder, nullptr, nullptr));
    const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
    ASSERT_TRUE(prefab);
    camObj->setActive(false);  // the figure camera would cover the UI
    engine::SceneObject* made = engine::assets::instantiate(*prefab);
    WidgetUtil::InitUISceneObject(made);
    made->addComponent<engine::Panel>();
    auto* pic = made->addComponent<T2DModel>();
    Run(pic->Load(6));
    Step(20, 3);
    Save("figure_picture");
    ASSERT_TRUE(pic->CharPic()->material);
    EXPECT_TRUE(pic->CharPic()->material->texture(GTextureSys::SHADER_RGBTEX_ID));
    EXPECT_TRUE(pic->CharPic()->material->texture(GTextureSys::SHADER_ALPHATEX_ID));
    const int background = At(5, 5);
    EXPECT_NE(At(360, 640), background) << "the picture covers the middle of the screen";
}

}  // namespace figure_capture_test
