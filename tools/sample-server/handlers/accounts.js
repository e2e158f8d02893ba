'use strict';
// Registration, password recovery and change, phone binding and the
// user-centre record, with the state they need:
//   - verification codes ("vcode", "up5/validateCode/obtain") are six digits,
//     kept per purpose and account, valid for CODE_LIFETIME_MS and used once;
//     each is printed in the log and readable under the control interface's
//     state (handlers.accounts.codes), so tests and a person can use them;
//   - accounts made by "user/reg" join the login handler's accounts;
//   - "user/backPass" resets a password only with the code that
//     "user/checkCode" accepted for that account within PROOF_LIFETIME_MS;
//   - "user/editPass", "up5/user/bind", "up5/user/bindPwd" and "user/bind"
//     act for the session's user;
//   - "user/bind" (the older screens' binding, "uType" "1" phone, else
//     e-mail) needs a code of "vcode" with "func" "3" for that account and
//     never takes a phone number or address bound to another account; the
//     same goes for asking such a code.
//
// Refusals: 997 taken or unknown account, 998 wrong, expired or unproven
// code, 993 wrong old password, 992 unusable input, 1 no session.

const CODE_LIFETIME_MS = 10 * 60 * 1000;
const PROOF_LIFETIME_MS = 10 * 60 * 1000;
const FIRST_REGISTERED_USER_ID = 30001;
const PHONE = /^1[3-9]\d{9}$/;
const EMAIL = /^[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4}$/;

const FUNC = { register: '1', recover: '2', bind: '3' };

const REFUSALS = {
  taken: { respCode: '997', respDesc: '该账号已注册' },
  unknown: { respCode: '997', respDesc: '该账号未注册' },
  badAccount: { respCode: '997', respDesc: '请输入正确的手机号/邮箱' },
  code: { respCode: '998', respDesc: '验证码错误或已过期' },
  unproven: { respCode: '998', respDesc: '请先验证验证码' },
  oldPassword: { respCode: '993', respDesc: '原密码错误' },
  password: { respCode: '992', respDesc: '密码格式不正确' },
  noUser: { respCode: '997', respDesc: '用户不存在' },
  phoneTaken: { respCode: '997', respDesc: '该手机号已被其他账号绑定' },
  emailTaken: { respCode: '997', respDesc: '该邮箱已被其他账号绑定' },
  badPhone: { respCode: '997', respDesc: '请输入正确的手机号码' },
  badEmail: { respCode: '997', respDesc: '请输入正确的邮箱号' },
  session: { respCode: '1', respDesc: '请先登录' },
};

function text(value) {
  return value === undefined || value === null ? '' : String(value);
}

function ok(respDesc, data) {
  return { body: { respCode: '000', respDesc, ...(data !== undefined && { data }) } };
}

function refuse(refusal) {
  return { body: { ...refusal } };
}

function accountNamed(accounts, name) {
  if (name === '') return undefined;
  return accounts.find((a) => a.uName === name || a.userInfo?.telphone === name || a.userInfo?.email === name);
}

function accountWithId(accounts, userId) {
  return accounts.find((a) => text(a.userInfo?.userId) === text(userId));
}

function sessionAccount(ctx) {
  const session = ctx.session();
  return session ? accountWithId(ctx.accounts, session.uid) : undefined;
}

function codeKey(func, account) {
  return `${func}:${account}`;
}

function issueCode(ctx, func, account) {
  const code = String(Math.floor(100000 + Math.random() * 900000));
  ctx.state.codes[codeKey(func, account)] = { code, issuedAt: ctx.server.now() };
  ctx.server.log(`verification code for ${account} (func ${func}): ${code}`);
  return code;
}

// Whether the code is the live one for the purpose and account; `consume` uses it up.
function checkCode(ctx, func, account, code, consume) {
  const key = codeKey(func, account);
  const issued = ctx.state.codes[key];
  if (!issued || text(code) === '' || issued.code !== text(code)) return false;
  if (ctx.server.now() - issued.issuedAt > CODE_LIFETIME_MS) {
    delete ctx.state.codes[key];
    return false;
  }
  if (consume) delete ctx.state.codes[key];
  return true;
}

function isAccountText(value) {
  return PHONE.test(value) || EMAIL.test(value);
}

// The field of the user record a binding of that type fills.
function bindingField(uType) {
  return text(uType) === '1' ? 'telphone' : 'email';
}

// Another account than the session's that has the phone number or address bound.
function boundElsewhere(ctx, field, value) {
  const self = sessionAccount(ctx);
  return ctx.accounts.find((a) => a !== self && a.userInfo?.[field] === value);
}

function takenRefusal(field) {
  return refuse(field === 'telphone' ? REFUSALS.phoneTaken : REFUSALS.emailTaken);
}

function vcode(ctx) {
  const params = ctx.params ?? {};
  const account = text(params.text);
  const func = text(params.func);
  if (!isAccountText(account)) return refuse(REFUSALS.badAccount);
  const known = accountNamed(ctx.accounts, account);
  if (func === FUNC.register && known) return refuse(REFUSALS.taken);
  if (func === FUNC.recover && !known) return refuse(REFUSALS.unknown);
  if (func === FUNC.bind) {
    const field = bindingField(params.typ);
    if (boundElsewhere(ctx, field, account)) return takenRefusal(field);
  }
  issueCode(ctx, func, account);
  return ok('验证码已发送');
}

function register(ctx) {
  const params = ctx.params ?? {};
  const account = text(params.uName);
  const password = text(params.password);
  if (!isAccountText(account)) return refuse(REFUSALS.badAccount);
  if (password.length < 6) return refuse(REFUSALS.password);
  if (accountNamed(ctx.accounts, account)) return refuse(REFUSALS.taken);
  if (!checkCode(ctx, FUNC.register, account, params.code, true)) return refuse(REFUSALS.code);
  const userId = String(FIRST_REGISTERED_USER_ID + ctx.server.state.registered.length);
  const byPhone = PHONE.test(account);
  ctx.server.state.registered.push({
    uName: account,
    password,
    provinceCount: '0',
    sysMsgCount: '0',
    userInfo: {
      userId,
      userName: account,
      nickName: '',
      sex: '',
      telphone: byPhone ? account : '',
      email: byPhone ? '' : account,
      type: '1',
      provinces: [],
    },
  });
  return ok('注册成功');
}

function checkRecoveryCode(ctx) {
  const params = ctx.params ?? {};
  const account = text(params.uName);
  if (!accountNamed(ctx.accounts, account)) return refuse(REFUSALS.unknown);
  if (!checkCode(ctx, FUNC.recover, account, params.code, true)) return refuse(REFUSALS.code);
  ctx.state.proofs[account] = { code: text(params.code), at: ctx.server.now() };
  return ok('验证成功');
}

function resetPassword(ctx) {
  const params = ctx.params ?? {};
  const name = text(params.uName);
  const account = accountNamed(ctx.accounts, name);
  if (!account) return refuse(REFUSALS.unknown);
  const proof = ctx.state.proofs[name];
  if (!proof || proof.code !== text(params.code) || ctx.server.now() - proof.at > PROOF_LIFETIME_MS) {
    return refuse(REFUSALS.unproven);
  }
  const password = text(params.uNewPass);
  if (password.length < 6) return refuse(REFUSALS.password);
  delete ctx.state.proofs[name];
  account.password = password;
  return ok('密码重置成功');
}

function changePassword(ctx) {
  const params = ctx.params ?? {};
  const account = sessionAccount(ctx);
  if (!account) return refuse(REFUSALS.session);
  if (account.password !== text(params.password)) return refuse(REFUSALS.oldPassword);
  const password = text(params.uNewPass);
  if (password.length < 6) return refuse(REFUSALS.password);
  account.password = password;
  return ok('密码修改成功');
}

function obtainBindCode(ctx) {
  const params = ctx.params ?? {};
  const phone = text(params.text);
  if (!PHONE.test(phone)) return refuse(REFUSALS.badAccount);
  issueCode(ctx, FUNC.bind, phone);
  // The client takes a non-empty "code" as the sign that a message went out.
  return ok('验证码已发送', { code: 'sent' });
}

function bindCheck(ctx) {
  const params = ctx.params ?? {};
  if (params.account === undefined) return undefined;
  const phone = text(params.account);
  const owner = ctx.accounts.find((a) => a.userInfo?.telphone === phone);
  const self = sessionAccount(ctx);
  return ok('操作成功', { bindStatus: Boolean(owner) && owner !== self });
}

function bind(ctx) {
  const params = ctx.params ?? {};
  const account = sessionAccount(ctx);
  if (!account) return refuse(REFUSALS.session);
  const phone = text(params.account);
  if (!PHONE.test(phone)) return refuse(REFUSALS.badAccount);
  if (!checkCode(ctx, FUNC.bind, phone, params.code, true)) return refuse(REFUSALS.code);
  for (const other of ctx.accounts) {
    if (other !== account && other.userInfo?.telphone === phone) other.userInfo.telphone = '';
  }
  account.userInfo.telphone = phone;
  return ok('绑定成功', {});
}

function bindPassword(ctx) {
  const params = ctx.params ?? {};
  const account = sessionAccount(ctx);
  if (!account) return refuse(REFUSALS.session);
  const password = text(params.password);
  if (password.length < 6) return refuse(REFUSALS.password);
  account.password = password;
  return ok('密码设置成功', {});
}

function bindAccount(ctx) {
  const params = ctx.params ?? {};
  const account = sessionAccount(ctx);
  if (!account) return refuse(REFUSALS.session);
  const field = bindingField(params.uType);
  const value = text(params.uName);
  if (field === 'telphone' && !PHONE.test(value)) return refuse(REFUSALS.badPhone);
  if (field === 'email' && !EMAIL.test(value)) return refuse(REFUSALS.badEmail);
  if (boundElsewhere(ctx, field, value)) return takenRefusal(field);
  if (!checkCode(ctx, FUNC.bind, value, params.code, true)) return refuse(REFUSALS.code);
  account.userInfo[field] = value;
  return ok('绑定成功');
}

function userCentre(ctx) {
  const params = ctx.params ?? {};
  const account = accountWithId(ctx.accounts, params.userId);
  if (!account) return refuse(REFUSALS.noUser);
  const info = account.userInfo ?? {};
  return ok('操作成功', {
    userId: text(info.userId),
    nickName: text(info.nickName),
    headUrl: text(info.iconName),
    type: text(info.type),
    sex: text(info.sex),
    background: text(info.background),
    intro: text(info.remark),
    agreeCount: text(account.agreeCount ?? '0'),
    fansCount: text(account.fansCount ?? '0'),
    attentionUserCount: text(account.attentionUserCount ?? '0'),
    messageCount: text(account.sysMsgCount ?? '0'),
    commentCount: '0',
    favoriteCount: '0',
    attentionCount: '0',
  });
}

const ROUTES = {
  vcode,
  'user/reg': register,
  'user/checkCode': checkRecoveryCode,
  'user/backPass': resetPassword,
  'user/editPass': changePassword,
  'up5/validateCode/obtain': obtainBindCode,
  'up5/user/bindCheck': bindCheck,
  'up5/user/bind': bind,
  'up5/user/bindPwd': bindPassword,
  'user/bind': bindAccount,
  'userInfo/info': userCentre,
};

module.exports = {
  paths: Object.keys(ROUTES),
  initialState: () => ({ codes: {}, proofs: {} }),
  handle: (ctx) => ROUTES[ctx.path](ctx),
  // Shared with the other handlers of the session's own account (profile.js).
  helpers: { text, ok, refuse, sessionAccount },
};
