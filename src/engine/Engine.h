#pragma once
// The engine runtime in one include. Game code reads like this:
//
//   class ExitGameMenu : public zelvoria::GameCanvasController {   // ... : public engine::Component
//   public:
//       engine::Ref<engine::Text> textTitle;          // scene reference: null once destroyed,
//       engine::Ref<engine::GameObject> panel;        // remapped to the copy inside a clone
//       std::vector<engine::Ref<engine::Image>> dots; // remapped in vectors too
//
//       void Awake() override { engine::Screen::SetKeepAwake(true); }  // creation hook
//       void Start() override { Invoke(&ExitGameMenu::HideImageMarker, 0.5f); }
//       void Update() override {
//           if (engine::Input::GetKeyDown(engine::KeyCode::Back)) { StartCoroutine(Capture()); }
//       }
//       void HideImageMarker() { if (panel) { panel->SetActive(false); } }
//       engine::Coroutine Capture() {
//           co_await engine::WaitForEndOfFrame{};           // after drawing: capture the frame
//           auto image = engine::Screen::CaptureFrame();
//           co_await engine::WaitForSeconds{1.0f};           // game time
//           co_await engine::NextFrame{};
//       }
//       void Pulse() {
//           engine::Tweens::Scale(transform(), {1.2f, 1.2f, 1}, 0.3f).SetDelay(0.1f)
//               .SetEase(engine::Ease::OutBack).SetLoops(-1, engine::LoopType::Yoyo)
//               .OnComplete([this] { CancelInvoke(&ExitGameMenu::HideImageMarker); });
//           engine::Tweens::Kill(transform());          // stops them where they are, no completion
//       }
//   };
//
//   // Building a scene: create everything and set every field, hooks run after the builder.
//   runtime.LoadScene([] {
//       auto* canvas = engine::GameObject::Create("Canvas");
//       canvas->AddComponent<engine::Canvas>();      // 540 × 960 reference units, fits any window
//       auto* menu = engine::GameObject::Create("ExitGameMenu", canvas)->AddComponent<ExitGameMenu>();
//       menu->textTitle = engine::GameObject::Create("Title", menu->gameObject())->AddComponent<engine::Text>();
//   });
//   auto* copy = engine::Instantiate(templateObject, parentTransform); // GameObject* or typed component
//   engine::Destroy(copy);                           // at the end of the frame; DestroyImmediate now
//   engine::MainThread::Post([] { /* from any thread; runs in the next frame's main-thread phase */ });
//   runtime.Tick();                                  // one frame: the ten steps of Runtime::Tick

#include "engine/Affine2D.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Ease.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/GridLayoutGroup.h"
#include "engine/IFrameClock.h"
#include "engine/IPointerClickHandler.h"
#include "engine/IPointerDownHandler.h"
#include "engine/IPointerUpHandler.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/PointerEventData.h"
#include "engine/Random.h"
#include "engine/RealFrameClock.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TextAnchor.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
