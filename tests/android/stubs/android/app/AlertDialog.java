// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.app;

import android.content.Context;
import android.content.DialogInterface;
import android.view.WindowManager;
import android.widget.Button;
import com.toyshelf.standin.Device;

public class AlertDialog implements DialogInterface {
    private final Builder b;
    private boolean showing;
    private final Button positive;
    private final Button negative;

    AlertDialog(Builder b) {
        this.b = b;
        positive = button(BUTTON_POSITIVE, b.positive, b.positiveText);
        negative = button(BUTTON_NEGATIVE, b.negative, b.negativeText);
    }

    // A button answers its listener, then the dialog goes, as Android's do.
    private Button button(final int which, final OnClickListener listener, int text) {
        if (text == 0) return null;
        Button button = new Button(b.context);
        button.setOnClickListener(new android.view.View.OnClickListener() {
            @Override
            public void onClick(android.view.View v) {
                if (!showing) return;
                if (listener != null) listener.onClick(AlertDialog.this, which);
                dismiss();
            }
        });
        return button;
    }

    public Button getButton(int whichButton) {
        return whichButton == BUTTON_POSITIVE ? positive : whichButton == BUTTON_NEGATIVE ? negative : null;
    }

    public boolean isShowing() { return showing; }

    public int getTitleId() { return b.title; }

    @Override
    public void cancel() {
        if (!showing) return;
        if (b.cancelListener != null) b.cancelListener.onCancel(this);
        dismiss();
    }

    @Override
    public void dismiss() {
        if (!showing) return;
        showing = false;
        if (b.dismissListener != null) b.dismissListener.onDismiss(this);
    }

    public void show() {
        if (Device.windowGone) throw new WindowManager.BadTokenException("Unable to add window -- token is not valid");
        showing = true;
        Device.dialogs.add(this);
    }

    public static class Builder {
        final Context context;
        int title;
        int positiveText;
        int negativeText;
        OnClickListener positive;
        OnClickListener negative;
        OnCancelListener cancelListener;
        OnDismissListener dismissListener;

        public Builder(Context context) { this.context = context; }
        public Builder setTitle(int titleId) { title = titleId; return this; }
        public Builder setMessage(int messageId) { return this; }
        public Builder setMessage(CharSequence message) { return this; }
        public Builder setPositiveButton(int textId, OnClickListener listener) {
            positiveText = textId;
            positive = listener;
            return this;
        }
        public Builder setNegativeButton(int textId, OnClickListener listener) {
            negativeText = textId;
            negative = listener;
            return this;
        }
        public Builder setOnCancelListener(OnCancelListener listener) { cancelListener = listener; return this; }
        public Builder setOnDismissListener(OnDismissListener listener) { dismissListener = listener; return this; }
        public AlertDialog create() { return new AlertDialog(this); }
        public AlertDialog show() {
            AlertDialog d = create();
            d.show();
            return d;
        }
    }
}
