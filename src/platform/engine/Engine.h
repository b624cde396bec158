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

#include "platform/engine/Affine2D.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/GridLayoutGroup.h"
#include "platform/engine/IFrameClock.h"
#include "platform/engine/IPointerClickHandler.h"
#include "platform/engine/IPointerDownHandler.h"
#include "platform/engine/IPointerUpHandler.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/PointerEventData.h"
#include "platform/engine/Random.h"
#include "platform/engine/RealFrameClock.h"
#include "platform/engine/Rect.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Render.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextAnchor.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
